#include "cli/CliPassword.h"

#include "app/Keyring.h"
#include "cli/CliArguments.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "store/StorePassword.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace trv::cli {
namespace {

[[noreturn]] void Fail(const QString& message) {
    throw StoreError(message);
}

#ifdef Q_OS_UNIX
// One line from the terminal with its echo off, restored on every path.
QByteArray ReadHiddenLine(QTextStream& err, const QString& prompt) {
    if (!isatty(STDIN_FILENO))
        Fail(CliText::tr("no terminal to ask for the password on; give a password file"));
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios hidden = saved;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    // Echo goes off before the prompt shows, so an answer typed as soon as
    // it appears is neither shown nor dropped with the type-ahead.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    err << prompt;
    err.flush();
    QByteArray line;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line += c;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    err << "\n";
    err.flush();
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
#else
QByteArray ReadHiddenLine(QTextStream&, const QString&) {
    Fail(CliText::tr("no terminal to ask for the password on; give a password file"));
}
#endif

} // namespace

QByteArray ReadPasswordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(CliText::tr("cannot read the password file \"%1\": %2").arg(path, file.errorString()));
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        Fail(CliText::tr("the password file \"%1\" holds no password").arg(path));
    return line;
}

QByteArray StorePasswordFor(const CliArguments& args, const QString& storePath, QTextStream& err) {
    const QString option = QLatin1String(PASSWORD_FILE_OPTION);
    if (args.has(option))
        return ReadPasswordFile(args.value(option));
    const QString named = qEnvironmentVariable(PASSWORD_FILE_ENV);
    if (!named.isEmpty())
        return ReadPasswordFile(named);
    const auto keyring = DesktopKeyring();
    const QList<PasswordCandidate> known = KnownPasswords(storePath, keyring.get());
    if (!QFileInfo(storePath).isFile())
        return known.front().password;
    PasswordAsker ask;
#ifdef Q_OS_UNIX
    if (isatty(STDIN_FILENO))
        ask = [&err](int, const QString& message) -> std::optional<QByteArray> {
            return ReadHiddenLine(err, message + QLatin1Char(' '));
        };
#endif
    // With nothing to choose between, the command's own open tells a wrong
    // password, and the key is derived once.
    if (known.size() == 1 && !ask)
        return known.front().password;
    // Trying a password only reads the file: nothing is made beside it.
    const auto probe = [&storePath](const QByteArray& password) {
        Connection::Open(storePath, password, Connection::Mode::Unchanging);
    };
    return UnlockStore(messageStoreCaption(storePath), known, probe, ask).password;
}

QByteArray AskNewPassword(QTextStream& err) {
    const QByteArray first = ReadHiddenLine(err, CliText::tr("New store password: "));
    if (first.isEmpty())
        Fail(CliText::tr("the new password is empty"));
    if (ReadHiddenLine(err, CliText::tr("The same again: ")) != first)
        Fail(CliText::tr("the two passwords differ; nothing was changed"));
    return first;
}

} // namespace trv::cli
