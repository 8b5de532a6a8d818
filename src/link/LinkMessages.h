#pragma once

#include <QString>
#include <QtGlobal>

// What the connection commands tell the user, one plain message each. The
// texts are looked up for translation in the "trv::Link" context.
namespace trv {

inline constexpr char LINK_TR_CONTEXT[] = "trv::Link";

// Two lines, broken by LF then CR.
inline constexpr char MSG_USB_NOT_READY[] = QT_TRANSLATE_NOOP(
    "trv::Link", "Android phone is not connected or Android USB driver is not installed.\n\r"
                 "Meanwhile, please enable USB debugging on your phone.");
inline constexpr char MSG_PHONE_DETECTED[] =
    QT_TRANSLATE_NOOP("trv::Link", "Phone detected successfully.");
inline constexpr char MSG_PHONE_NOT_DETECTED[] =
    QT_TRANSLATE_NOOP("trv::Link", "The phone can't be detected by the app.");
// Shown by the busy indicator while adb runs or a connection is attempted.
inline constexpr char MSG_CONNECTING[] =
    QT_TRANSLATE_NOOP("trv::Link", "Connecting to the phone...");
inline constexpr char MSG_IP_ERROR[] = QT_TRANSLATE_NOOP("trv::Link", "Ip address error");

// One of the texts above, translated.
QString LinkText(const char* message);

} // namespace trv
