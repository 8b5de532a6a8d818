#pragma once

#include <QString>
#include <atomic>

// Connecting the client straight to the companion app over the network,
// at the address the user typed.
namespace trv {

class Client;

// The text without leading and trailing blanks and control characters.
QString TrimBlanks(const QString& text);

// An IPv4 address written as four decimal numbers joined by single points,
// without leading zeros: the first from 1 to 255, the other three from 0 to
// 255 (so home networks such as 192.168.0.x and 10.0.0.x are reachable).
// Nothing else: no blanks, no port, no host name.
bool IsValidIp(const QString& text);

// Disconnects the client, then connects it to address on companionPort(); a
// failed attempt is dropped. True when the client is connected afterwards.
// Blocks until the system's connection attempt ends, or until cancel (when
// given) is raised: then nothing is connected.
bool ConnectViaWifi(Client& client, const QString& address,
                    const std::atomic<bool>* cancel = nullptr);

} // namespace trv
