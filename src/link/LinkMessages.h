#pragma once

#include "link/LinkText.h"

#include <QtGlobal>

// What the connection commands tell the user, one plain message each,
// translated with LinkText::tr(MSG_...).
namespace trv {

// Two lines, broken by LF then CR.
inline constexpr char MSG_USB_NOT_READY[] = QT_TRANSLATE_NOOP(
    "Link", "Android phone is not connected or Android USB driver is not installed.\n\r"
            "Meanwhile, please enable USB debugging on your phone.");
inline constexpr char MSG_PHONE_DETECTED[] =
    QT_TRANSLATE_NOOP("Link", "Phone detected successfully.");
inline constexpr char MSG_PHONE_NOT_DETECTED[] =
    QT_TRANSLATE_NOOP("Link", "The phone can't be detected by the app.");
// Shown by the busy indicator while adb runs or a connection is attempted.
inline constexpr char MSG_CONNECTING[] = QT_TRANSLATE_NOOP("Link", "Connecting to the phone...");
inline constexpr char MSG_IP_ERROR[] = QT_TRANSLATE_NOOP("Link", "Ip address error");

} // namespace trv
