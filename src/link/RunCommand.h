#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace trv {

// The longest a command is waited for.
inline constexpr int RUN_COMMAND_WAIT_MS = 10000;
// An install or a launch may wait for the user on the phone's screen.
inline constexpr int SLOW_COMMAND_WAIT_MS = 120000;

// What one run of a command gave.
struct CommandResult {
    QString output;        // as RunCommand returns it
    bool finished = false; // ended within the wait
    int exitCode = -1;     // its exit status; -1 when unfinished or ended by a signal
};

// The bound in force (RUN_COMMAND_WAIT_MS unless a test lowered it).
int RunCommandWait();
void SetRunCommandWait(int ms);

// While one lives on a thread, raising its flag ends the wait of the
// RunCommand or RunCommandFor that thread is in, at once: the result is
// unfinished, and the program is ended (SIGTERM) and reaped aside. So a
// user's Cancel stops a connection attempt in the middle of an adb run.
// Scopes nest; the innermost counts.
class CommandCancelScope {
public:
    explicit CommandCancelScope(const std::atomic<bool>& cancel);
    ~CommandCancelScope();
    CommandCancelScope(const CommandCancelScope&) = delete;
    CommandCancelScope& operator=(const CommandCancelScope&) = delete;
    // The flag of this thread's innermost scope is raised.
    static bool cancelled();

private:
    const std::atomic<bool>* outer_;
};

// Runs program with the arguments (no shell in between), its standard output
// and standard error going to one pipe and its standard input empty. Returns
// what the program printed once it has ended, or what had arrived when the
// wait bound passed: a program still running then is left running and its
// later output is dropped. The pipe is never waited on to close, because the
// adb server that adb starts inherits it and keeps it open.
// The text is decoded and split as DecodeCommandOutput and SplitOutputLines
// say, each line followed by CR LF. Raises AdbError with the system's text
// when the pipe or the process cannot be created.
QString RunCommand(const QString& program, const QStringList& arguments);

// The same with a wait of its own, telling whether and how the program ended.
CommandResult RunCommandFor(const QString& program, const QStringList& arguments, int waitMs);

// How a streamed command ended.
struct StreamResult {
    int exitCode = -1;  // its exit status; -1 when it ended by a signal or was stopped
    int signal = 0;     // the signal that ended it on its own, else 0
    bool quiet = false; // stopped for printing nothing to standard output for quietMs
};

// Runs program and hands its standard output to sink as it arrives; its
// standard error is kept in errors. The run has no bound on its whole time,
// only on silence: a program that prints nothing to standard output for
// quietMs (when above 0) is ended (SIGTERM) and reported quiet. Raising
// cancel ends the program too. Raises AdbError as RunCommand does.
StreamResult StreamCommand(const QString& program, const QStringList& arguments,
                           const std::function<void(QByteArrayView)>& sink,
                           const std::atomic<bool>& cancel, QByteArray& errors, int quietMs = 0);

} // namespace trv
