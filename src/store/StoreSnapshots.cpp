#include "store/StoreSnapshots.h"

#include "app/AppConstants.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace trv {
namespace {

constexpr char SNAPSHOT_PREFIX[] = "snapshot-";

QString NameFilter() {
    return QLatin1String(SNAPSHOT_PREFIX) + QLatin1Char('*') + QLatin1String(BACKUP_EXT);
}

} // namespace

StoreSnapshots::StoreSnapshots(QString folder, int keep)
    : folder_(std::move(folder)), keep_(keep) {}

StoreSnapshots StoreSnapshots::Beside(const QString& storePath) {
    return StoreSnapshots(QFileInfo(storePath).absoluteDir().filePath(QLatin1String(SNAPSHOT_DIR)));
}

QString StoreSnapshots::take(const QString& storePath, const QByteArray& key) const {
    if (!QDir().mkpath(folder_))
        throw StoreError(StoreText::tr("Cannot make the folder \"%1\".").arg(folder_));
    // UTC names sort in time order whatever the time zone; copies within
    // the same millisecond are numbered.
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QDir dir(folder_);
    QString path;
    for (int n = 0; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = dir.filePath(QLatin1String(SNAPSHOT_PREFIX) + stamp +
                            QStringLiteral("-%1").arg(n, 2, 10, QLatin1Char('0')) +
                            QLatin1String(BACKUP_EXT));
    CopyStoreFile(storePath, path, key);
    const QStringList all = list();
    for (qsizetype i = keep_; i < all.size(); ++i)
        remove(all[i]);
    return path;
}

QStringList StoreSnapshots::list() const {
    const QDir dir(folder_);
    QStringList paths;
    for (const QString& name :
         dir.entryList({NameFilter()}, QDir::Files, QDir::Name | QDir::Reversed))
        paths << dir.filePath(name);
    return paths;
}

QString StoreSnapshots::newest() const {
    const QStringList all = list();
    return all.isEmpty() ? QString() : all.front();
}

void StoreSnapshots::remove(const QString& snapshotPath) {
    QFile::remove(snapshotPath);
}

} // namespace trv
