#include "store/StorePassword.h"

#include "app/Settings.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoreText.h"
#include "store/UDataBaseFun.h"

#include <QFileInfo>
#include <QObject>

namespace trv {

QList<PasswordCandidate> KnownPasswords(const QString& path, Keyring* keyring) {
    QList<PasswordCandidate> candidates;
    if (keyring) {
        const Keyring::Reply reply = keyring->read(path);
        if (reply.status == Keyring::Status::Done)
            candidates.append({reply.password, PasswordSource::Keyring});
    }
    // Appended whatever the keyring replied, so the list is never empty and an outdated keyring
    // entry still leaves the setting to try.
    candidates.append({StorePassword(), PasswordSource::BuiltIn});
    return candidates;
}

bool IsBuiltInPassword(const QByteArray& password) {
    return password == DEFAULT_STORE_PASSWORD;
}

UnlockedPassword OpenStoreUnlocked(Store& store, const QString& path, Keyring* keyring,
                                   const PasswordAsker& ask) {
    const QByteArray before = store.key();
    try {
        const UnlockedPassword unlocked = UnlockStore(
            messageStoreCaption(path), KnownPasswords(path, keyring),
            [&](const QByteArray& password) {
                store.setKey(password);
                // The working store: one made by an earlier build gets what it
                // lacks when it is writable.
                OpenDatabaseFile(store, path, Store::Role::Working);
            },
            ask);
        store.setKey(unlocked.password);
        return unlocked;
    } catch (...) {
        store.setKey(before);
        throw;
    }
}

PasswordChange ChangeWorkingStorePassword(Store& store, const QString& path,
                                          const QByteArray& newPassword, Keyring* keyring,
                                          RememberPassword remember) {
    // RekeyStore accepts only the Current format, so an open store in another one is opened afresh
    // as the working store first.
    if (!store.isOpen() ||
        QFileInfo(store.filePath()).absoluteFilePath() != QFileInfo(path).absoluteFilePath() ||
        store.connection().format() != CipherFormat::Current)
        OpenWorkingDatabase(store, path);
    store.changePassword(newPassword);
    // Reached only once the file has its new password: if changePassword raises, the setting
    // stays.
    OpenSettings()->remove(QLatin1String(STORE_PASSWORD_KEY));
    return RememberNewPassword(keyring, path, newPassword, remember);
}

PasswordChange RememberNewPassword(Keyring* keyring, const QString& path,
                                   const QByteArray& newPassword, RememberPassword remember) {
    PasswordChange change;
    const QString noKeyring = StoreText::tr("There is no desktop keyring.");
    if (remember == RememberPassword::No) {
        // An entry the keyring fails to remove holds the old password, which
        // no longer opens the store: it is tried and passed over, so the
        // user, who asked for no keyring, is not troubled with it.
        if (keyring)
            keyring->remove(path);
        return change;
    }
    if (!keyring) {
        if (remember == RememberPassword::Yes)
            change.keyringProblem = noKeyring;
        return change;
    }
    if (remember == RememberPassword::IfRemembered &&
        keyring->read(path).status != Keyring::Status::Done)
        return change;
    const Keyring::Reply reply = keyring->write(path, newPassword);
    change.remembered = reply.status == Keyring::Status::Done;
    if (!change.remembered)
        change.keyringProblem =
            reply.status == Keyring::Status::Unavailable ? noKeyring : reply.reason;
    return change;
}

} // namespace trv
