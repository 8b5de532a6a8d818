#include "cli/CliCommands.h"

#include "app/AppPaths.h"

#include <functional>
#include <map>

namespace trv::cli {
namespace {

struct Command {
    QSet<QString> valueOptions;
    QSet<QString> flags;
    std::function<int(const CliArguments&, CliStreams)> run;
};

QSet<QString> TransferOptions() {
    return {QStringLiteral("wifi"), QStringLiteral("port"), QStringLiteral("store")};
}

const std::map<QString, Command>& Commands() {
    static const std::map<QString, Command> commands = {
        {QStringLiteral("backup"), {{}, {}, BackupCommand}},
        {QStringLiteral("load"), {TransferOptions(), {QStringLiteral("usb")}, LoadCommand}},
        {QStringLiteral("sync"), {TransferOptions(), {QStringLiteral("usb")}, SyncCommand}},
    };
    return commands;
}

} // namespace

QString UsageText() {
    return QStringLiteral(
        "usage: textrove-cli COMMAND [OPTIONS]\n"
        "  load (--usb | --wifi ADDRESS [--port N]) [--store FILE]\n"
        "      load the phone's messages into the working store (or FILE)\n"
        "  sync (--usb | --wifi ADDRESS [--port N]) [--store FILE]\n"
        "      write the working store's (or FILE's) messages back to the phone\n"
        "  backup FILE\n"
        "      copy the working store to FILE (extension forced to .VantelBackDb)\n");
}

int RunCli(const QStringList& words, CliStreams io) {
    try {
        if (words.isEmpty())
            throw UsageError(QStringLiteral("no command given"));
        const auto found = Commands().find(words.front());
        if (found == Commands().end())
            throw UsageError(QStringLiteral("unknown command \"%1\"").arg(words.front()));
        const CliArguments args(words.mid(1), found->second.valueOptions, found->second.flags);
        InitAppPaths();
        return found->second.run(args, io);
    } catch (const UsageError& error) {
        io.err << "textrove-cli: " << error.message() << "\n" << UsageText();
        io.err.flush();
        return 2;
    } catch (const std::exception& error) {
        io.err << "error: " << QString::fromUtf8(error.what()).simplified() << "\n";
        io.err.flush();
        return 1;
    }
}

} // namespace trv::cli
