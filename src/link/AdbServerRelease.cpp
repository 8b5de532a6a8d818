#include "link/AdbServerRelease.h"

#include "link/LinkPorts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace trv {
namespace {

// A killed process lets go of its sockets a moment after the signal; the
// adb runs that follow must not find the old server still half there.
constexpr int KILL_SETTLE_MS = 2000;
constexpr int KILL_POLL_MS = 10;

bool TerminateProcess(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
}

// Gone, or a zombie that holds nothing any more.
bool ProcessGone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || close + 2 >= text.size() || text[close + 2] == 'Z' ||
           text[close + 2] == 'X';
}

void AwaitExit(const QList<qint64>& pids) {
    const QDeadlineTimer deadline(KILL_SETTLE_MS);
    for (qint64 pid : pids)
        while (!ProcessGone(pid) && !deadline.hasExpired())
            QThread::msleep(KILL_POLL_MS);
}

} // namespace

AdbServerReleaseOps::AdbServerReleaseOps() : terminate(TerminateProcess), awaitExit(AwaitExit) {}

bool IsPortInUse(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    const bool inUse =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno == EADDRINUSE;
    ::close(fd);
    return inUse;
}

void SelectAdbServerPids(const TConnectionArray& rows, QStringList& list) {
    for (const TConnection& row : rows)
        if (row.Protocol == QLatin1String("TCP") &&
            PortFromNetwork(row.LocalRawPort) == ADB_SERVER_PORT)
            list << QString::number(row.ProcessID);
}

void FindAdbServerPids(QStringList& list) {
    TConnectionArray rows;
    GetTcpConnections(rows); // a failed listing gives no rows
    SelectAdbServerPids(rows, list);
}

void KillAdbServers(const AdbServerReleaseOps& ops) {
    if (!ops.portInUse(ADB_SERVER_PORT))
        return;
    TConnectionArray rows;
    ops.readTable(rows);
    QStringList list;
    SelectAdbServerPids(rows, list);
    const qint64 self = QCoreApplication::applicationPid();
    QList<qint64> ended;
    for (const QString& entry : list) {
        const qint64 pid = entry.toLongLong(); // 0 when not a number
        if (pid <= 0 || pid == self || ended.contains(pid))
            continue;
        if (ops.terminate(pid))
            ended << pid;
    }
    if (!ended.isEmpty())
        ops.awaitExit(ended);
}

} // namespace trv
