#pragma once

#include "link/EnumerateConnections.h"

#include <QList>
#include <QStringList>
#include <functional>

// Freeing the adb server's port before a USB connection: whatever process
// holds local TCP port 5037 is ended, so the adb runs that follow start a
// server of their own. Nothing here raises or shows anything.
namespace trv {

// True only when a test bind of 0.0.0.0:port fails because the address is in
// use; any other failure counts as free. The socket never listens.
bool IsPortInUse(quint16 port);

// The decimal process ids of the TCP rows whose local port is the adb server
// port, in row order, repeats kept: listening sockets and the server ends of
// connections to it count, a client connected to a remote 5037 does not.
void SelectAdbServerPids(const TConnectionArray& rows, QStringList& list);
void FindAdbServerPids(QStringList& list);

// What KillAdbServers touches, so tests can stand in for the system.
struct AdbServerReleaseOps {
    std::function<bool(quint16 port)> portInUse = IsPortInUse;
    std::function<bool(TConnectionArray& rows)> readTable = GetTcpConnections;
    // Ends the process; false when it cannot be ended (gone, not ours).
    std::function<bool(qint64 pid)> terminate;
    // Waits, for a bounded time, until the ended processes are gone.
    std::function<void(const QList<qint64>& pids)> awaitExit;
    AdbServerReleaseOps();
};

// When the port is taken, ends every process that owns a socket on it
// (never this program itself). Unreadable tables and processes that cannot
// be ended are passed over.
void KillAdbServers(const AdbServerReleaseOps& ops = {});

} // namespace trv
