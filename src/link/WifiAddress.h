#pragma once

#include <QString>

// The address typed into the Wi-Fi dialog.
namespace trv {

// The text without leading and trailing blanks and control characters.
QString TrimBlanks(const QString& text);

// An IPv4 address written as four decimal numbers joined by single points,
// without leading zeros: the first from 1 to 255, the other three from 0 to
// 255 (so home networks such as 192.168.0.x and 10.0.0.x are reachable).
// Nothing else: no blanks, no port, no host name.
bool IsValidIp(const QString& text);

} // namespace trv
