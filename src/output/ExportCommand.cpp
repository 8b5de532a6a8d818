/*
 * Runs the export command from its arguments to an exit code. The arguments are parsed into a
 * request, the store is opened, the caller's list source picks the record ids for the filter, and
 * one file is written as CSV, text or PDF. Problems travel as exceptions to RunExportCommand,
 * which turns usage, store and output errors into a message and a code.
 */
#include "output/ExportCommand.h"

#include "app/AppPaths.h"
#include "app/Settings.h"
#include "output/ExportFile.h"
#include "output/ExportForms.h"
#include "output/MessageReport.h"
#include "output/OutputError.h"
#include "store/Connection.h"
#include "store/StoreError.h"

#include <QCommandLineParser>
#include <QGuiApplication>

namespace trv {
namespace {

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr qint32 FIRST_FOLDER = 1;
constexpr qint32 LAST_FOLDER = 6;

// Just one of csv, txt and pdf is given; Export picks the format by looking at which path is
// filled.
struct ExportRequest {
    QString csv, txt, pdf, store;
    ExportListFilter filter;
};

// Kept apart from the other errors so that only a wrong command line is answered with the usage
// text and its own exit code.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

QString Value(const QCommandLineParser& parser, const QString& name) {
    return parser.isSet(name) ? parser.value(name) : QString();
}

// Checks the whole command line before the store is opened. Unlike process(), the parser's parse()
// reports errors to the caller and does not end the program.
ExportRequest Parse(const QStringList& args) {
    QCommandLineParser parser;
    for (const char* name : {"csv", "txt", "pdf", "folder", "thread", "keyword", "store"})
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("v")));
    // The parser takes the first entry for the program's name and skips it, so a word is put in
    // front to keep the first real argument.
    if (!parser.parse(QStringList(QStringLiteral("export")) + args))
        throw UsageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("Unexpected argument \"%1\".")
                             .arg(parser.positionalArguments().constFirst()));
    ExportRequest request{Value(parser, "csv"),
                          Value(parser, "txt"),
                          Value(parser, "pdf"),
                          Value(parser, "store"),
                          {}};
    // Counts kinds of target, not occurrences: --csv with --pdf gives 2 and is refused, and no
    // target gives 0 and is refused too.
    const int targets =
        int(parser.isSet("csv")) + int(parser.isSet("txt")) + int(parser.isSet("pdf"));
    if (targets != 1)
        throw UsageError(QStringLiteral("Give exactly one of --csv, --txt and --pdf."));
    if (parser.isSet("folder") && parser.isSet("thread"))
        throw UsageError(QStringLiteral("Give --folder or --thread, not both."));
    if (parser.isSet("folder")) {
        bool ok = false;
        const qint32 folder = parser.value("folder").toInt(&ok);
        // Text that is not a number leaves ok false, so both "x" and "7" are refused while "6"
        // passes.
        if (!ok || folder < FIRST_FOLDER || folder > LAST_FOLDER)
            throw UsageError(QStringLiteral("--folder takes a number from 1 to 6."));
        request.filter.folder = folder;
    }
    if (parser.isSet("thread"))
        request.filter.thread = parser.value("thread");
    // The keyword is set in every case, empty when not given, whereas folder and thread keep the
    // filter's defaults unless their option is present.
    request.filter.keyword = Value(parser, "keyword");
    return request;
}

// A path from --store wins and leaves the application's paths alone; otherwise they are set up
// only if the global path is still empty.
QString StorePath(const ExportRequest& request) {
    if (!request.store.isEmpty())
        return request.store;
    if (DbFilePath.isEmpty())
        InitAppPaths();
    return DbFilePath;
}

// The cast gives null both when no application object exists and when it is a console-only one, so
// either ends in an error before the report is prepared.
void WritePdf(Connection& connection, std::vector<qint64> recIds, const QString& path) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw OutputError(QStringLiteral("Printing to PDF needs the graphics library; it was "
                                         "not started."));
    MessageReport::Prepare(connection, std::move(recIds)).writePdf(path);
}

QString Export(const ExportRequest& request, const ExportListSource& listSource) {
    if (!listSource)
        throw OutputError(QStringLiteral("No list filter was given to the export command."));
    auto connection = Connection::Open(StorePath(request), StorePassword());
    std::vector<qint64> recIds = listSource(*connection, request.filter);
    // Taken now because the ids are moved away below.
    const auto count = recIds.size();
    QString written;
    if (!request.pdf.isEmpty()) {
        WritePdf(*connection, std::move(recIds), request.pdf);
        written = request.pdf;
    } else {
        const ExportKind kind = request.csv.isEmpty() ? ExportKind::Text : ExportKind::Csv;
        written = ExportToFile(*connection, std::move(recIds),
                               kind == ExportKind::Csv ? request.csv : request.txt, int(kind));
    }
    // The path is filled in last, so a percent sign followed by a digit in it is not taken for a
    // placeholder.
    return QStringLiteral("Exported %1 messages to %2").arg(count).arg(written);
}

} // namespace

// Only the success line goes to out, and everything about a failure goes to err. Store and output
// errors leave their handlers and reach the common return at the end; an exception of another type
// passes on to the caller.
int RunExportCommand(const QStringList& args, QTextStream& out, QTextStream& err,
                     const ExportListSource& listSource) {
    try {
        const ExportRequest request = Parse(args);
        out << Export(request, listSource) << Qt::endl;
        return EXIT_DONE;
    } catch (const UsageError& error) {
        err << error.what() << Qt::endl << EXPORT_COMMAND_USAGE << Qt::endl;
        return EXIT_USAGE;
    } catch (const StoreError& error) {
        err << error.message() << Qt::endl;
    } catch (const OutputError& error) {
        err << error.message() << Qt::endl;
    }
    return EXIT_FAILED;
}

} // namespace trv
