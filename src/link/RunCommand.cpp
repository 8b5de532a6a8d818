#include "link/RunCommand.h"

#include "link/AdbError.h"
#include "link/AdbOutput.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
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
// The cancel flag of this thread's innermost CommandCancelScope.
thread_local const std::atomic<bool>* threadCancel = nullptr;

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
    int err = -1; // only when standard error has a pipe of its own
    bool exited = false;
    bool eof = false;
    int status = 0; // waitpid's, once exited
};

// Hands take whatever waits in the pipe now, without blocking, until take
// says to stop. True when anything was read.
bool ReadAvailable(int fd, bool& eof, const std::function<bool(QByteArrayView)>& take) {
    char buffer[65536];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            any = true;
            if (!take(QByteArrayView(buffer, n)))
                return any;
            continue;
        }
        if (n == 0)
            eof = true;
        if (n < 0 && errno == EINTR)
            continue;
        return any;
    }
}

bool Keep(QByteArray* kept, QByteArrayView bytes) {
    if (kept && kept->size() < MAX_KEPT_OUTPUT)
        kept->append(bytes.first(qMin<qsizetype>(bytes.size(), MAX_KEPT_OUTPUT - kept->size())));
    return true;
}

void Drain(Child& child, QByteArray* kept) {
    ReadAvailable(child.out, child.eof, [kept](QByteArrayView bytes) { return Keep(kept, bytes); });
}

void CheckExit(Child& child) {
    if (!child.exited && ::waitpid(child.pid, &child.status, WNOHANG) == child.pid)
        child.exited = true;
}

int ExitCode(const Child& child) {
    return child.exited && WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1;
}

void WaitForData(const Child& child, int ms) {
    pollfd entry{child.eof ? -1 : child.out, POLLIN, 0};
    ::poll(&entry, 1, ms);
}

// Runs until the child has ended, the deadline passes or cancel is raised.
void Pump(Child& child, QByteArray* kept, const QDeadlineTimer& deadline,
          const std::atomic<bool>* cancel = nullptr) {
    for (;;) {
        Drain(child, kept);
        CheckExit(child);
        if (child.exited) {
            Drain(child, kept); // what it wrote just before ending
            return;
        }
        const qint64 left = deadline.remainingTime();
        if (left == 0 || (cancel && cancel->load()))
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
    SpawnSetup(int outWriteEnd, int errWriteEnd) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, outWriteEnd, 1);
        posix_spawn_file_actions_adddup2(&actions, errWriteEnd, 2);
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

void SetNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// separateErrors: standard error gets a pipe of its own (Child::err).
Child Spawn(const QString& program, const QStringList& arguments, bool separateErrors = false) {
    int fds[2];
    int errFds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        const int error = errno;
        throw AdbError(SystemText(error), error);
    }
    if (separateErrors && ::pipe2(errFds, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        throw AdbError(SystemText(error), error);
    }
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
        SpawnSetup setup(fds[1], separateErrors ? errFds[1] : fds[1]);
        rc = ::posix_spawnp(&child.pid, argv[0], &setup.actions, &setup.attributes, argv.data(),
                            environ);
    }
    ::close(fds[1]);
    if (separateErrors)
        ::close(errFds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        if (separateErrors)
            ::close(errFds[0]);
        throw AdbError(SystemText(rc), rc);
    }
    child.out = fds[0];
    child.err = errFds[0];
    SetNonBlocking(child.out);
    if (child.err >= 0)
        SetNonBlocking(child.err);
    return child;
}

} // namespace

CommandCancelScope::CommandCancelScope(const std::atomic<bool>& cancel) : outer_(threadCancel) {
    threadCancel = &cancel;
}

CommandCancelScope::~CommandCancelScope() {
    threadCancel = outer_;
}

bool CommandCancelScope::cancelled() {
    return threadCancel && threadCancel->load();
}

int RunCommandWait() {
    return waitMs.load();
}

void SetRunCommandWait(int ms) {
    waitMs.store(ms);
}

CommandResult RunCommandFor(const QString& program, const QStringList& arguments, int waitMs) {
    Child child = Spawn(program, arguments);
    QByteArray output;
    Pump(child, &output, QDeadlineTimer(waitMs), threadCancel);
    CommandResult result;
    result.finished = child.exited;
    result.exitCode = ExitCode(child);
    if (child.exited) {
        ::close(child.out);
    } else {
        if (CommandCancelScope::cancelled())
            ::kill(child.pid, SIGTERM);
        LetRun(child);
    }
    result.output = JoinOutputLines(SplitOutputLines(DecodeCommandOutput(output)));
    return result;
}

QString RunCommand(const QString& program, const QStringList& arguments) {
    return RunCommandFor(program, arguments, RunCommandWait()).output;
}

StreamResult StreamCommand(const QString& program, const QStringList& arguments,
                           const std::function<void(QByteArrayView)>& sink,
                           const std::atomic<bool>& cancel, QByteArray& errors, int quietMs) {
    Child child = Spawn(program, arguments, true);
    bool errEof = false;
    StreamResult result;
    // Whichever way this ends (a sink may raise), the program is not left
    // behind and the pipes are closed.
    const auto finish = qScopeGuard([&child] {
        if (!child.exited) {
            ::kill(child.pid, SIGTERM);
            ::waitpid(child.pid, &child.status, 0);
            child.exited = true;
        }
        ::close(child.out);
        ::close(child.err);
    });
    QDeadlineTimer quietUntil =
        quietMs > 0 ? QDeadlineTimer(quietMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    // Ends when the program has ended and its output is drained; the pipes
    // are not waited on to close (an adb server may hold them).
    while (!cancel.load()) {
        const bool exitedBefore = child.exited;
        const bool readOut = ReadAvailable(child.out, child.eof, [&](QByteArrayView bytes) {
            sink(bytes);
            return !cancel.load();
        });
        const bool readErr = ReadAvailable(
            child.err, errEof, [&errors](QByteArrayView bytes) { return Keep(&errors, bytes); });
        if (exitedBefore && !readOut && !readErr)
            break; // ended, and everything it wrote has been read
        if (readOut && quietMs > 0)
            quietUntil.setRemainingTime(quietMs);
        CheckExit(child);
        if (child.exited)
            continue; // one more pass for what it wrote just before ending
        if (quietUntil.hasExpired()) {
            result.quiet = true;
            return result; // the guard ends it
        }
        pollfd entries[2] = {{child.eof ? -1 : child.out, POLLIN, 0},
                             {errEof ? -1 : child.err, POLLIN, 0}};
        ::poll(entries, 2, EXIT_CHECK_MS);
    }
    if (child.exited) {
        result.exitCode = ExitCode(child);
        if (WIFSIGNALED(child.status))
            result.signal = WTERMSIG(child.status);
    }
    return result; // cancelled: the guard ends it
}

} // namespace trv
