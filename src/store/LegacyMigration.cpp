#include "store/LegacyMigration.h"

#include "app/AppConstants.h"
#include "app/PartialFiles.h"
#include "app/UFun.h"
#include "store/StoreError.h"
#include "store/StoreText.h"
#include "store/UDataBaseFun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace trv {
namespace {

// No row reads as 0, so an absent value and a stored 0 look the same to the callers.
qint64 ReadInt(Connection& connection, const QString& sql) {
    Statement query = connection.prepare(sql);
    return query.step() ? query.int64(0) : 0;
}

// An identifier cannot be a bound parameter, so it is spliced in quoted, with inner quotes
// doubled: a"b becomes "a""b".
QString Quoted(const QString& identifier) {
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// What must be the same in both files: each table's row count, and the
// schema version.
QStringList Fingerprint(Connection& connection) {
    QStringList facts;
    for (const QString& table : TableNames(connection))
        facts << table + QLatin1Char('=') +
                     QString::number(ReadInt(connection, QStringLiteral("select count(*) from ") +
                                                             Quoted(table)));
    facts << QStringLiteral("user_version=") +
                 QString::number(ReadInt(connection, QStringLiteral("PRAGMA user_version")));
    return facts;
}

void Verify(const QString& migrated, const QByteArray& password, const QStringList& expected) {
    auto check = Connection::Open(migrated, password, Connection::Mode::Existing);
    if (check->format() != CipherFormat::Current)
        throw StoreError(StoreText::tr("The migrated store is not in today's format."));
    Statement integrity = check->prepare(QStringLiteral("PRAGMA integrity_check"));
    if (!integrity.step() || integrity.text(0) != QLatin1String("ok"))
        throw StoreError(StoreText::tr("The migrated store fails its integrity check."));
    // The lists are compared by position, so TableNames() must give both files' tables in the same
    // order. Only row counts are compared, not the rows' contents.
    if (Fingerprint(*check) != expected)
        throw StoreError(StoreText::tr("The migrated store does not hold the same rows."));
}

} // namespace

QString LegacyKeepPath(const QString& storePath) {
    const QFileInfo info(storePath);
    const QString stem = info.dir().filePath(info.completeBaseName());
    const QString mark = stem + QLatin1String(LEGACY_KEEP_MARK);
    QString keep = mark + QLatin1String(LEGACY_KEEP_EXT);
    for (int n = 2; QFileInfo::exists(keep); ++n)
        keep = mark + QLatin1Char('.') + QString::number(n) + QLatin1String(LEGACY_KEEP_EXT);
    return keep;
}

QString MigrateLegacyStore(std::unique_ptr<Connection> legacy, const QByteArray& password) {
    const QString path = legacy->path();
    QString migrated;
    {
        // Created in the store's own directory, so the later rename stays within one file system.
        QTemporaryFile reserve(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
        if (!reserve.open())
            throw StoreError(
                StoreText::tr("Cannot write beside \"%1\": %2").arg(path, reserve.errorString()));
        migrated = reserve.fileName();
    } // the name stays free for the new file
    try {
        const QStringList expected = Fingerprint(*legacy);
        {
            // The new file gets today's settings; path and key are bound.
            const QByteArray newKey =
                DeriveRawKey(password, NewCipherSalt(), CipherFormat::Current);
            Connection::Open(migrated, newKey, Connection::Mode::Create).reset();
            Statement attach =
                legacy->prepare(QStringLiteral("ATTACH DATABASE ? AS migrated KEY ?"));
            attach.bind(1, QFileInfo(migrated).absoluteFilePath());
            attach.bind(2, QString::fromLatin1(newKey));
            attach.run();
        }
        legacy->exec(QStringLiteral("SELECT sqlcipher_export('migrated')"));
        legacy->exec(QStringLiteral("PRAGMA migrated.user_version = %1")
                         .arg(ReadInt(*legacy, QStringLiteral("PRAGMA main.user_version"))));
        legacy->exec(QStringLiteral("DETACH DATABASE migrated"));
        // Closing the last connection folds the old file's log into it, so
        // the copy kept below stands alone.
        legacy.reset();
        Verify(migrated, password, expected);
    } catch (...) {
        // The old connection may still have the new file attached, which can block its removal on
        // Windows. When Verify() threw, the pointer is already empty and this does nothing.
        legacy.reset();
        RemoveStoreFiles(migrated);
        throw;
    }

    const QString keep = LegacyKeepPath(path);
    std::error_code error;
    // A hard link gives the old contents a second name without copying; the rename then replaces
    // only the first. Where links are not supported, a full copy is made.
    std::filesystem::create_hard_link(FsPath(path), FsPath(keep), error);
    if (error) {
        error.clear();
        std::filesystem::copy_file(FsPath(path), FsPath(keep), error);
        if (error)
            QFile::remove(keep);
    }
    // The rename is tried only once the old file is kept; an empty string means that it worked.
    const QString problem =
        error ? QString::fromStdString(error.message()) : RenameOver(migrated, path);
    if (!problem.isEmpty()) {
        RemoveStoreFiles(migrated);
        throw StoreError(StoreText::tr("Cannot put the migrated store in place of \"%1\": %2")
                             .arg(path, problem));
    }
    return keep;
}

} // namespace trv
