#include "store/StoreBackup.h"

#include "app/PartialFiles.h"
#include "app/UFun.h"
#include "app/WriteFailure.h"
#include "app/WriteTargetGuard.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "store/StoreText.h"
#include "store/UDataBaseFun.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace trv {

void CopyStorePages(Connection& from, Connection& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        throw StoreError(StoreText::tr("Cannot start the backup: %1")
                             .arg(QString::fromUtf8(sqlite3_errmsg(to.handle()))));
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw StoreError(
            QStringLiteral("The backup failed: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

namespace {

// Folds the copy's write-ahead log into the file so it stands alone.
void Checkpoint(Connection& connection) {
    connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

} // namespace

void BackupStoreFile(const QString& source, const QString& target, const QByteArray& key) {
    if (const QString problem = FileNameProblem(target); !problem.isEmpty())
        throw StoreError(StoreText::tr("Cannot write the backup: %1.").arg(problem));
    if (const QString problem = ProtectedTargetProblem(target, {source}); !problem.isEmpty())
        throw StoreError(StoreText::tr("Cannot write the backup \"%1\": %2").arg(target, problem));
    CopyStoreFile(source, target, key);
}

void CopyStoreFile(const QString& source, const QString& target, const QByteArray& key) {
    if (const QString problem = FileNameProblem(target); !problem.isEmpty())
        throw StoreError(StoreText::tr("Cannot write the backup: %1.").arg(problem));
    auto from = Connection::Open(source, key, Connection::Mode::Existing);

    // A fresh name beside the target, so the final rename stays on one disk;
    // it says what it is, and a start after a crash removes it.
    QString partial = PartialFileName(QFileInfo(target).absoluteFilePath());
    while (QFileInfo::exists(partial))
        partial = PartialFileName(QFileInfo(target).absoluteFilePath());
    RememberPartialFile(partial);
    auto cleanup = [&partial] {
        RemoveStoreFiles(partial);
        ForgetPartialFile(partial);
    };
    try {
        auto to = Connection::Open(partial, key, Connection::Mode::Create);
        CopyStorePages(*from, *to);
        Checkpoint(*to);
    } catch (const StoreError& error) {
        cleanup();
        // SQLite may say only "disk I/O error" when the disk fills up.
        const QString reason = WriteFailureReason(
            error.message(), QFileInfo(partial).absolutePath(), QFileInfo(source).size());
        if (reason == error.message())
            throw;
        throw StoreError(StoreText::tr("Cannot write the backup \"%1\": %2").arg(target, reason));
    } catch (...) {
        cleanup();
        throw;
    }
    // rename replaces an existing target in one step, so a reader never
    // sees half a backup and a failure keeps the old one.
    if (const QString problem = RenameOver(partial, target); !problem.isEmpty()) {
        cleanup();
        throw StoreError(StoreText::tr("Cannot write the backup \"%1\": %2").arg(target, problem));
    }
    ForgetPartialFile(partial);
}

} // namespace trv
