#include "cli/CliCommands.h"

#include "app/AppPaths.h"
#include "app/Error.h"

#include <functional>
#include <map>

namespace trv::cli {
namespace {

struct Command {
    QSet<QString> valueOptions;
    QSet<QString> flags;
    qsizetype positional = 0; // how many bare words it takes at most
    std::function<int(const CliArguments&, const Paths&, CliStreams)> run;
};

QSet<QString> TransferOptions() {
    return {QStringLiteral("wifi"), QStringLiteral("port"), QStringLiteral("store")};
}

QSet<QString> ListOptions() {
    return {QStringLiteral("folder"), QStringLiteral("thread"), QStringLiteral("keyword"),
            QStringLiteral("store")};
}

QSet<QString> ExportOptions() {
    return ListOptions() + QSet<QString>{QStringLiteral("csv"), QStringLiteral("txt"),
                                         QStringLiteral("pdf"), QStringLiteral("smses")};
}

const std::map<QString, Command>& Commands() {
    static const std::map<QString, Command> commands = {
        {QStringLiteral("backup"), {{}, {}, 1, BackupCommand}},
        {QStringLiteral("load"), {TransferOptions(), {QStringLiteral("usb")}, 0, LoadCommand}},
        {QStringLiteral("sync"), {TransferOptions(), {QStringLiteral("usb")}, 0, SyncCommand}},
        {QStringLiteral("list"), {ListOptions(), {}, 0, ListCommand}},
        {QStringLiteral("stats"), {{QStringLiteral("store")}, {}, 0, StatsCommand}},
        {QStringLiteral("export"), {ExportOptions(), {}, 0, ExportCommand}},
        {QStringLiteral("import"), {{QStringLiteral("store")}, {}, 1, ImportCommand}},
    };
    return commands;
}

int Run(const Command& command, const QStringList& words, CliStreams io) {
    const CliArguments args(words, command.valueOptions, command.flags);
    if (args.positional().size() > command.positional)
        throw UsageError(
            QStringLiteral("unexpected argument \"%1\"").arg(args.positional().back()));
    const Paths paths = InitAppPaths();
    return command.run(args, paths, io);
}

} // namespace

QString UsageText() {
    return QStringLiteral(
        "usage: textrove-cli COMMAND [OPTIONS]\n"
        "  load (--usb | --wifi ADDRESS [--port N]) [--store FILE]\n"
        "      load the phone's messages into the working store (or FILE)\n"
        "  sync (--usb | --wifi ADDRESS [--port N]) [--store FILE]\n"
        "      write the working store's (or FILE's) messages back to the phone\n"
        "  list [--folder 1..6 | --thread ID] [--keyword TEXT] [--store FILE]\n"
        "      one line per listed message: RecID, typeTag, address, dateStr, body\n"
        "  stats [--store FILE]\n"
        "      the folder counts, then one line per contact: threadId, caption, count\n"
        "  export (--csv FILE | --txt FILE | --pdf FILE | --smses FILE)\n"
        "         [--folder 1..6 | --thread ID] [--keyword TEXT] [--store FILE]\n"
        "      write the listed messages as the window's Export or printed report does,\n"
        "      or as an <smses> XML backup a phone's backup app restores\n"
        "  import FILE [--store FILE]\n"
        "      add the messages of a backup (<smses> XML, NDJSON or its ZIP, a message\n"
        "      document) to the working store (or FILE), skipping duplicates\n"
        "  backup FILE\n"
        "      copy the working store to FILE (extension forced to .VantelBackDb)\n");
}

bool NeedsGui(const QStringList& words) {
    if (words.isEmpty() || words.front() != QLatin1String("export"))
        return false;
    for (const QString& word : words)
        if (word == QLatin1String("--pdf") || word.startsWith(QLatin1String("--pdf=")))
            return true;
    return false;
}

int RunCli(const QStringList& words, CliStreams io) {
    try {
        if (words.isEmpty())
            throw UsageError(QStringLiteral("no command given"));
        const auto found = Commands().find(words.front());
        if (found == Commands().end())
            throw UsageError(QStringLiteral("unknown command \"%1\"").arg(words.front()));
        return Run(found->second, words.mid(1), io);
    } catch (const UsageError& error) {
        io.err << "textrove-cli: " << error.message() << "\n" << UsageText();
        io.err.flush();
        return 2;
    } catch (const std::exception& error) {
        io.err << "error: " << ErrorText(error).simplified() << "\n";
        io.err.flush();
        return 1;
    }
}

} // namespace trv::cli
