#include "link/AdbServerRelease.h"

#include "link/AdbError.h"
#include "link/AdbFun.h"
#include "link/LinkPorts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trv {
namespace {

constexpr int POLL_MS = 10;
constexpr int PROBE_WAIT_MS = 500;
constexpr char ADB_PROGRAM_NAME[] = "adb";

// Gone, or a zombie that holds nothing any more.
bool ProcessGone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The program name stands in parentheses and may itself hold blanks or a ")", so the state
    // letter is looked for after the last one: in "42 (a) b) Z 1" it is the Z two places on. Text
    // too short to hold a state counts as gone.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || close + 2 >= text.size() || text[close + 2] == 'Z' ||
           text[close + 2] == 'X';
}

QList<qint64> AwaitExit(const QList<qint64>& pids, int ms) {
    const QDeadlineTimer deadline(ms);
    QList<qint64> left = pids;
    while (!left.isEmpty()) {
        // The check comes before the deadline test, so each process is looked at even when ms is
        // 0, and one that ended during the last sleep is not reported as left.
        left.removeIf(ProcessGone);
        if (left.isEmpty() || deadline.hasExpired())
            break;
        QThread::msleep(POLL_MS);
    }
    return left;
}

bool AwaitPortFree(quint16 port, int ms) {
    const QDeadlineTimer deadline(ms);
    while (IsPortInUse(port)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(POLL_MS);
    }
    return true;
}

// True when a connection to address is accepted, or is still pending after
// PROBE_WAIT_MS (a listener too busy to accept); false when it is refused or
// cannot be tried. The connection is closed at once, unused.
bool Answers(const sockaddr* address, socklen_t size) {
    const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answers = ::connect(fd, address, size) == 0;
    if (!answers && errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        const int ready = ::poll(&wait, 1, PROBE_WAIT_MS);
        int error = 0;
        socklen_t length = sizeof error;
        // A socket turns writable when its connection succeeds and also when it fails; SO_ERROR
        // tells the two apart, with 0 for success.
        answers = ready == 0 ||
                  (ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                   error == 0);
    }
    ::close(fd);
    return answers;
}

void AskServerToStop(const Paths& paths) {
    try {
        RunAdbFor(paths, {}, {QStringLiteral("kill-server")}, ADB_STOP_WAIT_MS);
    } catch (const AdbError&) {
        // No adb to ask: the device check after this says so.
    }
}

} // namespace

AdbServerReleaseOps::AdbServerReleaseOps(const Paths& paths)
    : port(adbServerPort()), askServerToStop([paths] { AskServerToStop(paths); }),
      awaitPortFree(AwaitPortFree), ownUid(::getuid()), ownPid(QCoreApplication::applicationPid()),
      signal([](qint64 pid, int number) { return pid > 0 && ::kill(pid_t(pid), number) == 0; }),
      awaitExit(AwaitExit) {}

bool IsPortInUse(quint16 port) {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    v4.sin_port = htons(port);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_addr = in6addr_loopback;
    v6.sin6_port = htons(port);
    return Answers(reinterpret_cast<const sockaddr*>(&v4), sizeof v4) ||
           Answers(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
}

void SelectAdbServerPids(const TConnectionArray& rows, QStringList& list, quint16 port) {
    for (const TConnection& row : rows)
        if (row.Protocol == QLatin1String("TCP") && PortFromNetwork(row.LocalRawPort) == port)
            list << QString::number(row.ProcessID);
}

void FindAdbServerPids(QStringList& list, quint16 port) {
    TConnectionArray rows;
    GetTcpConnections(rows); // a failed listing gives no rows
    SelectAdbServerPids(rows, list, port);
}

void FindAdbServerPids(QStringList& list) {
    FindAdbServerPids(list, adbServerPort());
}

ProcessIdentity IdentifyProcess(qint64 pid) {
    ProcessIdentity identity;
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return identity;
    const QString program = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
    if (program.isEmpty())
        return identity; // not ours to look at
    identity.known = true;
    identity.uid = info.st_uid;
    identity.programName = QFileInfo(program).fileName();
    // A program replaced or removed since it started still counts by name.
    identity.programName.remove(QLatin1String(" (deleted)"));
    return identity;
}

void ReleaseAdbPort(const AdbServerReleaseOps& ops) {
    if (!ops.portInUse(ops.port))
        return;
    ops.askServerToStop();
    if (ops.awaitPortFree(ops.port, ADB_STOP_WAIT_MS))
        return;
    TConnectionArray rows;
    ops.readTable(rows);
    QStringList list;
    SelectAdbServerPids(rows, list, ops.port);
    QList<qint64> ended;
    for (const QString& entry : list) {
        const qint64 pid = entry.toLongLong(); // 0 when not a number
        if (pid <= 0 || pid == ops.ownPid || ended.contains(pid))
            continue;
        const ProcessIdentity who = ops.identify(pid);
        if (!who.known || who.uid != ops.ownUid ||
            who.programName != QLatin1String(ADB_PROGRAM_NAME))
            continue;
        if (ops.signal(pid, SIGTERM))
            ended << pid;
    }
    if (ended.isEmpty())
        return;
    const QList<qint64> stubborn = ops.awaitExit(ended, TERMINATE_WAIT_MS);
    QList<qint64> killed;
    for (qint64 pid : stubborn)
        if (ops.signal(pid, SIGKILL))
            killed << pid;
    if (!killed.isEmpty())
        ops.awaitExit(killed, TERMINATE_WAIT_MS);
}

void ReleaseAdbPort(const Paths& paths) {
    ReleaseAdbPort(AdbServerReleaseOps(paths));
}

} // namespace trv
