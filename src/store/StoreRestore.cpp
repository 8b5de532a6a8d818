#include "store/StoreRestore.h"

#include "store/Schema.h"
#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/StoreSnapshots.h"
#include "store/StoreText.h"
#include "store/UDataBaseFun.h"

#include <QFileInfo>

namespace trv {

std::unique_ptr<Connection> OpenBackupToRead(const QString& path, const QByteArray& key) {
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        throw StoreError(StoreText::tr("\"%1\" does not exist.").arg(name));
    std::unique_ptr<Connection> backup;
    try {
        backup = Connection::Open(path, key, Connection::Mode::Unchanging);
    } catch (const StoreError& error) {
        // The engine cannot tell a foreign file from a store under another
        // password: both fail the same check. A wrong password stays one, so
        // the caller may ask for the backup's.
        const QString text = StoreText::tr("\"%1\" cannot be restored: it is not a message store, "
                                           "or it was made under another password.")
                                 .arg(name);
        if (dynamic_cast<const WrongPasswordError*>(&error))
            throw WrongPasswordError(text);
        throw StoreError(text);
    }
    const QStringList tables = TableNames(*backup);
    if (!tables.contains(QLatin1String(SMS_TABLE)) ||
        !tables.contains(QLatin1String(SYNC_MAIN_TABLE)))
        throw StoreError(
            StoreText::tr("\"%1\" cannot be restored: it holds no messages table.").arg(name));
    return backup;
}

qint64 MessageCount(Connection& connection) {
    if (!TableNames(connection).contains(QLatin1String(SMS_TABLE)))
        return 0;
    Statement count = connection.prepare(QStringLiteral("select count(*) from SmsTable"));
    return count.step() ? count.int64(0) : 0;
}

QString SnapshotBeforeReplace(Connection& working, const StoreSnapshots& snapshots,
                              const QByteArray& key, SnapshotReason reason,
                              const QString& keepPath) {
    const qint64 messages = MessageCount(working);
    if (messages == 0)
        return {};
    return snapshots.take(working.path(), key, reason, messages, keepPath);
}

namespace {

RestoreOutcome PutBack(Store& store, const QString& backupPath, const QString& workingPath,
                       const StoreSnapshots& snapshots, const PasswordAsker& ask,
                       SnapshotReason reason, const ReplaceQuestion& replace = {}) {
    const QString canonical = QFileInfo(backupPath).canonicalFilePath();
    if (!canonical.isEmpty() && canonical == QFileInfo(workingPath).canonicalFilePath())
        throw StoreError(StoreText::tr("\"%1\" is the working store itself, not a backup.")
                             .arg(QFileInfo(backupPath).fileName()));
    // A backup keeps the password it was made with: when that is not the
    // store's, the user is asked for it. Its pages are read under it and
    // written under the working store's own password, which stays. (Where
    // the password came from does not matter here.)
    std::unique_ptr<Connection> backup;
    UnlockStore(
        backupCaption(backupPath), {{store.key(), PasswordSource::BuiltIn}},
        [&](const QByteArray& password) { backup = OpenBackupToRead(backupPath, password); }, ask);
    OpenWorkingDatabase(store, workingPath);
    if (!store.isOpen())
        throw StoreError(
            StoreText::tr("The working store \"%1\" cannot be made.").arg(workingPath));
    Connection& working = store.connection();
    RestoreOutcome outcome;
    if (replace) {
        const qint64 kept = MessageCount(working);
        if (kept > 0 && !replace(kept, MessageCount(*backup))) {
            outcome.declined = true;
            outcome.messages = kept;
            return outcome;
        }
    }
    outcome.snapshot = SnapshotBeforeReplace(working, snapshots, store.key(), reason, backupPath);
    try {
        CopyStorePages(*backup, working);
    } catch (...) {
        if (!outcome.snapshot.isEmpty())
            StoreSnapshots::remove(outcome.snapshot);
        throw;
    }
    outcome.messages = MessageCount(working);
    return outcome;
}

} // namespace

RestoreOutcome RestoreBackup(Store& store, const QString& backupPath, const QString& workingPath,
                             const StoreSnapshots& snapshots, const PasswordAsker& ask,
                             const ReplaceQuestion& replace) {
    return PutBack(store, backupPath, workingPath, snapshots, ask, SnapshotReason::Restore,
                   replace);
}

RestoreOutcome RestoreSnapshot(Store& store, const QString& snapshotPath,
                               const QString& workingPath, const StoreSnapshots& snapshots,
                               const PasswordAsker& ask) {
    if (!snapshots.list().contains(snapshotPath))
        throw StoreError(StoreText::tr("There is no such snapshot."));
    RestoreOutcome outcome =
        PutBack(store, snapshotPath, workingPath, snapshots, ask, SnapshotReason::Restore);
    // What it held is the working store now; the copy of what was there
    // before stays in the list.
    StoreSnapshots::remove(snapshotPath);
    return outcome;
}

RestoreOutcome UndoLastLoad(Store& store, const QString& workingPath,
                            const StoreSnapshots& snapshots, const PasswordAsker& ask) {
    const QString newest = snapshots.newestToUndo();
    if (newest.isEmpty())
        throw StoreError(StoreText::tr("There is no earlier copy of the messages to go back to."));
    RestoreOutcome outcome =
        PutBack(store, newest, workingPath, snapshots, ask, SnapshotReason::Undo);
    StoreSnapshots::remove(newest);
    return outcome;
}

} // namespace trv
