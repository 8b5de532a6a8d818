#pragma once

#include "app/AppPaths.h"
#include "cli/CliArguments.h"

#include <QDate>
#include <QTextStream>
#include <optional>
#include <vector>

namespace trv {
class Connection;
struct LoadReport;
} // namespace trv

namespace trv::cli {

// What a command writes to: results on out, progress and errors on err.
struct CliStreams {
    QTextStream& out;
    QTextStream& err;
};

// Runs one command line (without the program name). Returns the exit
// status: 0 success, 1 failure ("error: ..." on err), 2 wrong usage.
int RunCli(const QStringList& words, CliStreams io);

// The commands the tool runs, and the option names (without "--") each takes.
QStringList CommandNames();
QStringList CommandOptions(const QString& command);

// True when the command line needs the graphics library (a PDF export).
bool NeedsGui(const QStringList& words);

// The commands, with the paths computed at the tool's start; each raises
// UsageError, or any std::exception for a failure.
int BackupCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int LoadCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int SnapshotsCommand(const CliArguments& args, const Paths& paths, CliStreams io);

// "Loaded N messages", then the report's lines, on out.
void PrintLoadReport(const LoadReport& report, CliStreams io);
int WatchCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int SyncCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int ListCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int StatsCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int ExportCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int ImportCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int ContactsCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int SqlCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int PasswordCommand(const CliArguments& args, const Paths& paths, CliStreams io);
int IndexCommand(const CliArguments& args, const Paths& paths, CliStreams io);

// The store a command works on: --store FILE, else the working store.
QString StorePathOption(const CliArguments& args, const Paths& paths);

// The list options of list and export.
struct ListFilterOptions {
    std::optional<qint32> folder;  // --folder 1..6: the messages of that type
    std::optional<QString> thread; // --thread ID: the messages of that conversation
    // --contact NUMBER: the messages of every conversation with that number,
    // however it is spelt (PhoneNumberKey)
    std::optional<QString> contact;
    QString keyword;           // --keyword TEXT: number or body contains it
    std::optional<QDate> from; // --from YYYY-MM-DD: dated on this local day or later
    std::optional<QDate> to;   // --to YYYY-MM-DD: dated on this local day or earlier
};

// The RecIDs the window's list shows for the same folder or conversation
// and keyword, in list order.
std::vector<qint64> FilteredRecIds(Connection& connection, const ListFilterOptions& filter);

} // namespace trv::cli
