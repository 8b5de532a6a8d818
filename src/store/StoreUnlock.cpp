/*
 * Finds the password that opens a store by trying to open it: known candidates first, in order,
 * then answers from the user. The opener's WrongPasswordError is the signal to go on to the next
 * password; any other exception ends the search and reaches the caller. The first password that
 * opens the store is returned with its source.
 */
#include "store/StoreUnlock.h"

#include "store/StoreError.h"

#include <QObject>

namespace trv {

UnlockedPassword UnlockStore(const QString& storeName, const QList<PasswordCandidate>& candidates,
                             const StoreOpener& open, const PasswordAsker& ask) {
    // Keeps the latest rejection, so that without an asker the caller gets the opener's own error.
    // It stays empty when there was no candidate to try, and the general message is raised
    // instead.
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
            QObject::tr("No password is known for \"%1\"; it was not opened.").arg(storeName));
    }
    for (int attempt = 1; attempt <= PASSWORD_TRIES; ++attempt) {
        const QString message =
            attempt == 1 ? QObject::tr("Password of \"%1\":").arg(storeName)
                         : QObject::tr("The password is wrong. Password of \"%1\" (try %2 of %3):")
                               .arg(storeName)
                               .arg(attempt)
                               .arg(PASSWORD_TRIES);
        const std::optional<QByteArray> typed = ask(attempt, message);
        if (!typed)
            throw StoreError(
                QObject::tr("No password was given; \"%1\" was not opened.").arg(storeName));
        // An empty answer uses up a try without calling open, and the next prompt reads as after a
        // wrong password.
        if (typed->isEmpty())
            continue;
        try {
            open(*typed);
            return {*typed, PasswordSource::Typed};
        } catch (const WrongPasswordError&) {
        }
    }
    throw WrongPasswordError(
        QObject::tr("\"%1\" was not opened: the password was wrong %2 times (or the file is "
                    "not a store). The file is unchanged.")
            .arg(storeName)
            .arg(PASSWORD_TRIES));
}

} // namespace trv
