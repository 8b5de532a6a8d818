#pragma once

#include <QByteArray>
#include <QtGlobal>

// The TCP ports of the phone link. Each has its usual number and can be
// moved through the environment: adb's server port the way adb itself reads
// it, the other two for a companion set to another port or for a second
// copy of the program (or its tests) running beside the first.
namespace trv {

// The companion app listens here on the phone; also the Wi-Fi target port
// and the phone-side end of every adb forward.
inline constexpr quint16 COMPANION_PORT = 10086;
// The local end of the adb forward that the USB route connects to.
inline constexpr quint16 USB_LOCAL_PORT = 8111;
// The adb server's port on this computer.
inline constexpr quint16 ADB_SERVER_PORT = 5037;

inline constexpr char COMPANION_PORT_ENV[] = "TEXTROVE_COMPANION_PORT";
inline constexpr char USB_LOCAL_PORT_ENV[] = "TEXTROVE_USB_LOCAL_PORT";
// adb's own variable: its client and the server it starts use this port.
inline constexpr char ADB_SERVER_PORT_ENV[] = "ANDROID_ADB_SERVER_PORT";

// The port written as plain decimal digits, 1 to 65535; fallback for
// anything else (unset, empty, blanks, signs, 0, too large).
quint16 portFromText(const QByteArray& text, quint16 fallback);

// The ports in use now, each its variable's port or its usual number.
quint16 companionPort();
quint16 usbLocalPort();
quint16 adbServerPort();

} // namespace trv
