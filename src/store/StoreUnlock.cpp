#include "store/StoreUnlock.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace trv {

UnlockedPassword UnlockStore(const QString& storeName, const QList<PasswordCandidate>& candidates,
                             const StoreOpener& open, const PasswordAsker& ask) {
    std::optional<WrongPasswordError> wrong;
    for (const PasswordCandidate& candidate : candidates) {
        if (candidate.password.isEmpty())
            continue;
        try {
            open(candidate.password);
            return {candidate.password, candidate.source};
        } catch (const WrongPasswordError& error) {
            wrong = error;
        }
    }
    if (!ask) {
        if (wrong)
            throw *wrong;
        throw WrongPasswordError(
            StoreText::tr("No password is known for %1; it was not opened.").arg(storeName));
    }
    for (int attempt = 1; attempt <= PASSWORD_TRIES; ++attempt) {
        const QString message =
            attempt == 1 ? StoreText::tr("Password of %1:").arg(storeName)
                         : StoreText::tr("The password is wrong. Password of %1 (try %2 of %3):")
                               .arg(storeName)
                               .arg(attempt)
                               .arg(PASSWORD_TRIES);
        const std::optional<QByteArray> typed = ask(attempt, message);
        if (!typed)
            throw StoreError(
                StoreText::tr("No password was given; %1 was not opened.").arg(storeName));
        if (typed->isEmpty())
            continue;
        try {
            open(*typed);
            return {*typed, PasswordSource::Typed};
        } catch (const WrongPasswordError&) {
        }
    }
    throw WrongPasswordError(
        StoreText::tr("Not opened: the password of %1 was wrong %2 times (or the file is not a "
                      "store). The file is unchanged.")
            .arg(storeName)
            .arg(PASSWORD_TRIES));
}

namespace {

// The file under the folder it is in, the rest of the path cut: the whole
// path would not fit a question's line.
QString ShortStorePath(const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.absoluteDir().dirName();
    if (folder.isEmpty())
        return file.fileName();
    return QStringLiteral("\u2026/") + folder + QLatin1Char('/') + file.fileName();
}

} // namespace

QString messageStoreCaption(const QString& path) {
    return StoreText::tr("the message store %1").arg(ShortStorePath(path));
}

QString backupCaption(const QString& path) {
    return StoreText::tr("the backup %1").arg(ShortStorePath(path));
}

} // namespace trv
