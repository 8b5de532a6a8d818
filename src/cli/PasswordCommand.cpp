#include "app/AppPaths.h"
#include "app/Keyring.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "store/Store.h"
#include "store/StorePassword.h"

#include <QFileInfo>

namespace trv::cli {

// Gives the working store (or FILE) a password of the user's own: the
// current one as every command takes it, the new one from
// --new-password-file or asked twice on the terminal. The plain-text
// setting of the working store's password goes, and a desktop keyring entry
// of the store's is replaced.
int PasswordCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const QString path = StorePathOption(args, paths);
    const bool working =
        QFileInfo(path).absoluteFilePath() == QFileInfo(paths.dbFilePath).absoluteFilePath();
    Store store(nullptr, StorePasswordFor(args, path, io.err));
    store.open(path, working ? Store::Role::Working : Store::Role::Other);
    const QByteArray newPassword =
        args.has(QStringLiteral("new-password-file"))
            ? ReadPasswordFile(args.value(QStringLiteral("new-password-file")))
            : AskNewPassword(io.err);
    // A keyring entry of the store's keeps up with it; none is made.
    const auto keyring = DesktopKeyring();
    PasswordChange change;
    if (working) {
        change = ChangeWorkingStorePassword(store, path, newPassword, keyring.get(),
                                            RememberPassword::IfRemembered);
    } else {
        store.changePassword(newPassword);
        change =
            RememberNewPassword(keyring.get(), path, newPassword, RememberPassword::IfRemembered);
    }
    io.out << CliText::tr("The store's password is changed") << "\n";
    if (change.remembered)
        io.out << CliText::tr("The desktop keyring holds the new password") << "\n";
    if (!change.keyringProblem.isEmpty())
        io.err << CliText::tr("warning: the desktop keyring still holds the old password: %1")
                      .arg(change.keyringProblem)
               << "\n";
    return 0;
}

} // namespace trv::cli
