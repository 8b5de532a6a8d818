#include "app/AppPaths.h"
#include "app/Settings.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "store/Store.h"

#include <QFileInfo>

namespace trv::cli {

// Gives the working store (or FILE) a password of the user's own: the
// current one as every command takes it, the new one from
// --new-password-file or asked twice on the terminal. The plain-text
// setting of the working store's password goes.
int PasswordCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const QString path = StorePathOption(args, paths);
    const bool working =
        QFileInfo(path).absoluteFilePath() == QFileInfo(paths.dbFilePath).absoluteFilePath();
    Store store(nullptr, StorePasswordFor(args));
    store.open(path, working ? Store::Role::Working : Store::Role::Other);
    const QByteArray newPassword =
        args.has(QStringLiteral("new-password-file"))
            ? ReadPasswordFile(args.value(QStringLiteral("new-password-file")))
            : AskNewPassword(io.err);
    store.changePassword(newPassword);
    if (working)
        OpenSettings()->remove(QLatin1String(STORE_PASSWORD_KEY));
    io.out << CliText::tr("The store's password is changed") << "\n";
    return 0;
}

} // namespace trv::cli
