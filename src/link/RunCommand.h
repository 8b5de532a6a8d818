#pragma once

#include <QString>
#include <QStringList>

namespace trv {

// The longest a command is waited for.
inline constexpr int RUN_COMMAND_WAIT_MS = 10000;

// The bound in force (RUN_COMMAND_WAIT_MS unless a test lowered it).
int RunCommandWait();
void SetRunCommandWait(int ms);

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

} // namespace trv
