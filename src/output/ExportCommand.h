#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <vector>

namespace trv {

class Connection;

// The list options of the export command, as the window's tree node and
// keyword would choose the list.
struct ExportListFilter {
    std::optional<qint32> folder;  // --folder 1..6: the messages of that type
    std::optional<QString> thread; // --thread ID: the messages of that conversation
    QString keyword;               // --keyword TEXT: number or body contains it
};

// Gives the RecIDs of the filtered list in list order.
using ExportListSource =
    std::function<std::vector<qint64>(Connection& connection, const ExportListFilter& filter)>;

inline constexpr char EXPORT_COMMAND_USAGE[] =
    "Usage: textrove-cli export (--csv FILE | --txt FILE | --pdf FILE) "
    "[--folder 1..6 | --thread ID] [--keyword TEXT] [--store FILE]";

// The command-line tool's "export": writes the filtered list of the store
// (the working store unless --store names another) as CSV or text, the same
// bytes as the window's Export, or as the printed report in PDF. args are
// the arguments after "export". PDF needs a QGuiApplication (the offscreen
// platform serves without a display). Returns the exit code: 0 done, 1 the
// store or the file failed, 2 wrong usage.
int RunExportCommand(const QStringList& args, QTextStream& out, QTextStream& err,
                     const ExportListSource& listSource);

} // namespace trv
