#pragma once

#include <QtGlobal>

// The TCP ports of the phone link.
namespace trv {

// The companion app listens here on the phone; also the Wi-Fi target port
// and the phone-side end of every adb forward.
inline constexpr quint16 COMPANION_PORT = 10086;
// The local end of the adb forward that the USB route connects to.
inline constexpr quint16 USB_LOCAL_PORT = 8111;
// The adb server's port on this computer.
inline constexpr quint16 ADB_SERVER_PORT = 5037;

} // namespace trv
