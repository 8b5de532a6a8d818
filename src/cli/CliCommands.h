#pragma once

#include "cli/CliArguments.h"

#include <QTextStream>

namespace trv::cli {

// What a command writes to: results on out, progress and errors on err.
struct CliStreams {
    QTextStream& out;
    QTextStream& err;
};

// Runs one command line (without the program name). Returns the exit
// status: 0 success, 1 failure ("error: ..." on err), 2 wrong usage.
int RunCli(const QStringList& words, CliStreams io);

QString UsageText();

// The commands; each raises UsageError, or any std::exception for a failure.
int BackupCommand(const CliArguments& args, CliStreams io);
int LoadCommand(const CliArguments& args, CliStreams io);
int SyncCommand(const CliArguments& args, CliStreams io);

} // namespace trv::cli
