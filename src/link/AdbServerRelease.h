#pragma once

#include "app/AppPaths.h"
#include "link/EnumerateConnections.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Freeing the adb server's port before a USB connection. adb is first asked
// to stop its own server; only when the port is still held after that are
// adb servers ended, and only this user's processes whose program is named
// adb: SIGTERM first, SIGKILL only to one still there two seconds later.
// Whatever else holds the port is left alone. Nothing here raises or shows
// anything.
namespace trv {

// True when something listens on the loopback port, where adb's client looks
// for its server: a connection to 127.0.0.1 or ::1 is accepted (or still
// waits to be, after half a second). Connections on the port that are only
// waiting out TIME_WAIT, and listeners on other addresses, do not count: they
// keep neither adb's client nor its server from the port. The probe's
// connection is closed at once, unused.
bool IsPortInUse(quint16 port);

// The decimal process ids of the TCP rows whose local port is the adb server
// port (adbServerPort() when none is given), in row order, repeats kept:
// listening sockets and the server ends of connections to it count, a
// client connected to a remote server port does not.
void SelectAdbServerPids(const TConnectionArray& rows, QStringList& list, quint16 port);
void FindAdbServerPids(QStringList& list, quint16 port);
void FindAdbServerPids(QStringList& list);

// Who a process is: its owner and the file name of its program.
struct ProcessIdentity {
    bool known = false; // false when it is gone or cannot be looked at
    quint32 uid = 0;
    QString programName; // "adb" for an adb server
};
ProcessIdentity IdentifyProcess(qint64 pid);

// What ReleaseAdbPort touches, so tests can stand in for the system.
struct AdbServerReleaseOps {
    // The adb server's port: adbServerPort() when the operations are made.
    quint16 port;
    std::function<bool(quint16 port)> portInUse = IsPortInUse;
    // Asks adb to stop its server ("adb kill-server").
    std::function<void()> askServerToStop;
    // True once the port is free, waiting up to ms for it.
    std::function<bool(quint16 port, int ms)> awaitPortFree;
    std::function<bool(TConnectionArray& rows)> readTable = GetTcpConnections;
    std::function<ProcessIdentity(qint64 pid)> identify = IdentifyProcess;
    quint32 ownUid;
    qint64 ownPid;
    // Sends the signal; false when it cannot be sent.
    std::function<bool(qint64 pid, int signal)> signal;
    // Waits up to ms until the processes are gone; gives those still there.
    std::function<QList<qint64>(const QList<qint64>& pids, int ms)> awaitExit;
    // The system's own, asking paths.adbExePath to stop its server.
    explicit AdbServerReleaseOps(const Paths& paths);
};

inline constexpr int ADB_STOP_WAIT_MS = 2000;
inline constexpr int TERMINATE_WAIT_MS = 2000;

// When the port is taken: "adb kill-server" and up to ADB_STOP_WAIT_MS for
// the port to free; then SIGTERM to every process of this user named adb
// that still holds a socket on it (never this program), and SIGKILL to
// those of them still running TERMINATE_WAIT_MS later.
void ReleaseAdbPort(const AdbServerReleaseOps& ops);
// The same with the system's own operations.
void ReleaseAdbPort(const Paths& paths);

} // namespace trv
