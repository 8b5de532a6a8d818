#include "cli/CliCommands.h"

#include "app/AppPaths.h"
#include "app/Error.h"
#include "app/PartialFiles.h"
#include "cli/CliHelp.h"
#include "cli/CliPassword.h"

#include <algorithm>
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
    return {QStringLiteral("wifi"), QStringLiteral("port"), QStringLiteral("store"),
            QStringLiteral("serial")};
}

QSet<QString> ListOptions() {
    return {QStringLiteral("folder"),  QStringLiteral("thread"), QStringLiteral("contact"),
            QStringLiteral("keyword"), QStringLiteral("from"),   QStringLiteral("to"),
            QStringLiteral("store")};
}

QSet<QString> ExportOptions() {
    return ListOptions() +
           QSet<QString>{QStringLiteral("csv"),        QStringLiteral("spreadsheet"),
                         QStringLiteral("txt"),        QStringLiteral("pdf"),
                         QStringLiteral("smses"),      QStringLiteral("html"),
                         QStringLiteral("attachments")};
}

const std::map<QString, Command>& Commands() {
    static const std::map<QString, Command> commands = {
        {QStringLiteral("backup"), {{}, {}, 1, BackupCommand}},
        {QStringLiteral("load"),
         {TransferOptions(),
          {QStringLiteral("usb"), QStringLiteral("direct"), QStringLiteral("add"),
           QStringLiteral("replace")},
          0,
          LoadCommand}},
        {QStringLiteral("snapshots"), {{QStringLiteral("store")}, {}, 2, SnapshotsCommand}},
        {QStringLiteral("watch"),
         {{QStringLiteral("serial"), QStringLiteral("store")}, {}, 0, WatchCommand}},
        {QStringLiteral("sync"), {TransferOptions(), {QStringLiteral("usb")}, 0, SyncCommand}},
        {QStringLiteral("list"), {ListOptions(), {}, 0, ListCommand}},
        {QStringLiteral("stats"), {{QStringLiteral("store")}, {}, 0, StatsCommand}},
        {QStringLiteral("export"),
         {ExportOptions(), {QStringLiteral("picture-files")}, 0, ExportCommand}},
        {QStringLiteral("import"), {{QStringLiteral("store")}, {}, 1, ImportCommand}},
        {QStringLiteral("contacts"), {{QStringLiteral("store")}, {}, 2, ContactsCommand}},
        {QStringLiteral("sql"), {{QStringLiteral("store")}, {}, 1, SqlCommand}},
        {QStringLiteral("index"), {{QStringLiteral("store")}, {}, 0, IndexCommand}},
        {QStringLiteral("password"),
         {{QStringLiteral("store"), QStringLiteral("new-password-file")}, {}, 0, PasswordCommand}},
    };
    return commands;
}

bool IsHelpWord(const QString& word) {
    return word == QLatin1String("--help") || word == QLatin1String("-h");
}

int Run(const QString& name, const Command& command, const QStringList& words, CliStreams io) {
    // Looked for before parsing, so "load --bogus --help" still prints the help. It also comes
    // before the paths are set up and left files removed.
    if (std::any_of(words.begin(), words.end(), IsHelpWord)) {
        io.out << CommandHelpText(name);
        return 0;
    }
    // Every command may open a store, so every command takes its password file.
    const CliArguments args(
        words, command.valueOptions + QSet<QString>{QLatin1String(PASSWORD_FILE_OPTION)},
        command.flags);
    // Only too many words are refused here: "backup a b" has two against a limit of one, and the
    // message names "b". Too few words get through to the command's function.
    if (args.positional().size() > command.positional)
        throw UsageError(CliText::tr("unexpected argument \"%1\"").arg(args.positional().back()));
    const Paths paths = InitAppPaths();
    RemoveLeftPartialFiles(); // of a backup or export that a killed run left
    return command.run(args, paths, io);
}

} // namespace

QString StorePathOption(const CliArguments& args, const Paths& paths) {
    return args.has(QStringLiteral("store")) ? args.value(QStringLiteral("store"))
                                             : paths.dbFilePath;
}

QStringList CommandNames() {
    QStringList names;
    // The map is ordered by key, so the names come out sorted, not in the order of the rows or of
    // the help.
    for (const auto& [name, command] : Commands())
        names << name;
    return names;
}

QStringList CommandOptions(const QString& name) {
    const auto found = Commands().find(name);
    if (found == Commands().end())
        return {};
    // A set has no order of its own, so the names are sorted to give the same list each time. The
    // password file option is not among them, because Run adds it for every command.
    QStringList options = (found->second.valueOptions + found->second.flags).values();
    options.sort();
    return options;
}

bool NeedsGui(const QStringList& words) {
    if (words.isEmpty() || words.front() != QLatin1String("export"))
        return false;
    // The raw words are searched without parsing, so this throws no UsageError. Both spellings
    // count: "--pdf FILE" and "--pdf=FILE".
    for (const QString& word : words)
        if (word == QLatin1String("--pdf") || word.startsWith(QLatin1String("--pdf=")))
            return true;
    return false;
}

int RunCli(const QStringList& words, CliStreams io) {
    try {
        if (words.isEmpty())
            throw UsageError(CliText::tr("no command given"));
        if (IsHelpWord(words.front())) {
            io.out << UsageText();
            return 0;
        }
        if (words.front() == QLatin1String("--version")) {
            io.out << VersionText();
            return 0;
        }
        const auto found = Commands().find(words.front());
        if (found == Commands().end())
            throw UsageError(CliText::tr("unknown command \"%1\"").arg(words.front()));
        // mid(1) drops the command's name, which would otherwise count as a positional word.
        return Run(found->first, found->second, words.mid(1), io);
    } catch (const UsageError& error) {
        // Caught ahead of the general handler, so that wrong usage gets the usage text and status
        // 2, not status 1.
        io.err << "textrove-cli: " << error.message() << "\n" << UsageText();
        io.err.flush();
        return 2;
    } catch (const std::exception& error) {
        // simplified() turns line breaks and runs of spaces into single spaces, which keeps the
        // error on one line.
        io.err << "error: " << ErrorText(error).simplified() << "\n";
        io.err.flush();
        return 1;
    }
}

} // namespace trv::cli
