#include "link/RunCommand.h"

#include "link/AdbError.h"
#include "link/AdbOutput.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace trv {
namespace {

std::atomic<int> waitMs{RUN_COMMAND_WAIT_MS};

// A program that keeps printing is still drained (so it is never blocked on
// a full pipe), but no more than this is kept.
constexpr qsizetype MAX_KEPT_OUTPUT = 16 * 1024 * 1024;
// How often a still-running program is checked on while its pipe is quiet.
constexpr int EXIT_CHECK_MS = 20;

QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A spawned program with the read end of its output pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
    bool exited = false;
    bool eof = false;
};

// Reads whatever waits in the pipe now, without blocking.
void Drain(Child& child, QByteArray* kept) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(child.out, buffer, sizeof buffer);
        if (n > 0) {
            if (kept && kept->size() < MAX_KEPT_OUTPUT)
                kept->append(buffer, qMin<qsizetype>(n, MAX_KEPT_OUTPUT - kept->size()));
            continue;
        }
        if (n == 0)
            child.eof = true;
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}

void CheckExit(Child& child) {
    if (!child.exited && ::waitpid(child.pid, nullptr, WNOHANG) == child.pid)
        child.exited = true;
}

void WaitForData(const Child& child, int ms) {
    pollfd entry{child.eof ? -1 : child.out, POLLIN, 0};
    ::poll(&entry, 1, ms);
}

// Runs until the child has ended or the deadline passes.
void Pump(Child& child, QByteArray* kept, const QDeadlineTimer& deadline) {
    for (;;) {
        Drain(child, kept);
        CheckExit(child);
        if (child.exited) {
            Drain(child, kept); // what it wrote just before ending
            return;
        }
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return;
        WaitForData(child, left < 0 ? EXIT_CHECK_MS : int(qMin<qint64>(left, EXIT_CHECK_MS)));
    }
}

// A child that outlived the wait: its later output is read and dropped (so
// it never dies of a closed pipe) and it is reaped once it ends.
void LetRun(Child child) {
    std::thread([child]() mutable {
        Pump(child, nullptr, QDeadlineTimer(QDeadlineTimer::Forever));
        ::close(child.out);
    }).detach();
}

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup(int pipeWriteEnd) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeWriteEnd, 1);
        posix_spawn_file_actions_adddup2(&actions, pipeWriteEnd, 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
        // Nothing else of ours reaches the child, nor the adb server it may
        // leave behind.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
        // The child starts with default signal handling and nothing blocked,
        // whatever this program has set up for itself.
        posix_spawnattr_init(&attributes);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

Child Spawn(const QString& program, const QStringList& arguments) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw AdbError(SystemText(errno));
    std::vector<QByteArray> storage{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    Child child;
    int rc;
    {
        SpawnSetup setup(fds[1]);
        rc = ::posix_spawnp(&child.pid, argv[0], &setup.actions, &setup.attributes, argv.data(),
                            environ);
    }
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        throw AdbError(SystemText(rc));
    }
    child.out = fds[0];
    ::fcntl(child.out, F_SETFL, ::fcntl(child.out, F_GETFL) | O_NONBLOCK);
    return child;
}

} // namespace

int RunCommandWait() {
    return waitMs.load();
}

void SetRunCommandWait(int ms) {
    waitMs.store(ms);
}

QString RunCommand(const QString& program, const QStringList& arguments) {
    Child child = Spawn(program, arguments);
    QByteArray output;
    Pump(child, &output, QDeadlineTimer(RunCommandWait()));
    if (child.exited)
        ::close(child.out);
    else
        LetRun(child);
    return JoinOutputLines(SplitOutputLines(DecodeCommandOutput(output)));
}

} // namespace trv
