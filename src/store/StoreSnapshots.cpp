#include "store/StoreSnapshots.h"

#include "app/AppConstants.h"
#include "app/Settings.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace trv {
namespace {

constexpr char SNAPSHOT_PREFIX[] = "snapshot-";
constexpr char STAMP_FORMAT[] = "yyyyMMdd-HHmmss-zzz";

// "snapshot-20261231-221500-123-00-load-3046": the time taken (UTC), a
// number within the millisecond, what replaced it and its messages. Names
// of an earlier build end after the number.
const QRegularExpression& NamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^snapshot-(\\d{8}-\\d{6}-\\d{3})-\\d{2}(?:-([a-z]+)-(\\d+))?$"));
    return pattern;
}

struct ReasonWord {
    SnapshotReason reason;
    const char* word;
};
constexpr ReasonWord REASON_WORDS[] = {{SnapshotReason::Load, "load"},
                                       {SnapshotReason::Restore, "restore"},
                                       {SnapshotReason::Import, "import"},
                                       {SnapshotReason::Undo, "undo"}};

const char* WordOf(SnapshotReason reason) {
    for (const ReasonWord& known : REASON_WORDS)
        if (known.reason == reason)
            return known.word;
    return "";
}

SnapshotReason ReasonOf(QStringView word) {
    for (const ReasonWord& known : REASON_WORDS)
        if (word == QLatin1String(known.word))
            return known.reason;
    return SnapshotReason::Unknown;
}

QString NameFilter() {
    return QLatin1String(SNAPSHOT_PREFIX) + QLatin1Char('*') + QLatin1String(BACKUP_EXT);
}

} // namespace

QString SnapshotReasonText(SnapshotReason reason) {
    switch (reason) {
    case SnapshotReason::Load:
        return StoreText::tr("load");
    case SnapshotReason::Restore:
        return StoreText::tr("restore");
    case SnapshotReason::Import:
        return StoreText::tr("import");
    case SnapshotReason::Undo:
        return StoreText::tr("undo");
    case SnapshotReason::Unknown:
        break;
    }
    return StoreText::tr("unknown");
}

StoreSnapshots::StoreSnapshots(QString folder, int keep, qint64 maxBytes)
    : folder_(std::move(folder)), keep_(qMax(1, keep)), maxBytes_(maxBytes) {}

StoreSnapshots StoreSnapshots::Beside(const QString& storePath) {
    const auto settings = OpenSettings();
    const int keep = settings->value(QLatin1String(SNAPSHOT_KEEP_KEY), KEEP).toInt();
    const qint64 maxBytes =
        settings->value(QLatin1String(SNAPSHOT_MAX_BYTES_KEY), MAX_BYTES).toLongLong();
    return StoreSnapshots(QFileInfo(storePath).absoluteDir().filePath(QLatin1String(SNAPSHOT_DIR)),
                          keep > 0 ? keep : KEEP, maxBytes > 0 ? maxBytes : MAX_BYTES);
}

QString StoreSnapshots::take(const QString& storePath, const QByteArray& key, SnapshotReason reason,
                             qint64 messages, const QString& keepPath) const {
    if (!QDir().mkpath(folder_))
        throw StoreError(StoreText::tr("Cannot make the folder \"%1\".").arg(folder_));
    // UTC names sort in time order whatever the time zone; copies within
    // the same millisecond are numbered.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QLatin1String(STAMP_FORMAT));
    QString tail;
    if (reason != SnapshotReason::Unknown && messages >= 0)
        tail = QStringLiteral("-%1-%2").arg(QLatin1String(WordOf(reason))).arg(messages);
    const QDir dir(folder_);
    QString path;
    for (int n = 0; path.isEmpty(); ++n) {
        const QString base = QLatin1String(SNAPSHOT_PREFIX) + stamp +
                             QStringLiteral("-%1").arg(n, 2, 10, QLatin1Char('0'));
        if (dir.entryList({base + QLatin1Char('*')}, QDir::Files).isEmpty())
            path = dir.filePath(base + tail + QLatin1String(BACKUP_EXT));
    }
    CopyStoreFile(storePath, path, key);
    prune(keepPath);
    return path;
}

QList<SnapshotEntry> StoreSnapshots::entries() const {
    const QDir dir(folder_);
    QList<SnapshotEntry> found;
    for (const QFileInfo& info :
         dir.entryInfoList({NameFilter()}, QDir::Files, QDir::Name | QDir::Reversed)) {
        const auto match = NamePattern().match(info.completeBaseName());
        if (!match.hasMatch())
            continue;
        SnapshotEntry entry;
        entry.path = info.filePath();
        const QDateTime stamp =
            QDateTime::fromString(match.captured(1), QLatin1String(STAMP_FORMAT));
        entry.taken = QDateTime(stamp.date(), stamp.time(), Qt::UTC);
        if (match.hasCaptured(2)) {
            entry.reason = ReasonOf(match.capturedView(2));
            entry.messages = match.captured(3).toLongLong();
        }
        entry.bytes = info.size();
        found << entry;
    }
    return found;
}

QStringList StoreSnapshots::list() const {
    QStringList paths;
    for (const SnapshotEntry& entry : entries())
        paths << entry.path;
    return paths;
}

QString StoreSnapshots::newest() const {
    const QStringList all = list();
    return all.isEmpty() ? QString() : all.front();
}

QString StoreSnapshots::newestToUndo() const {
    for (const SnapshotEntry& entry : entries())
        if (entry.reason != SnapshotReason::Undo)
            return entry.path;
    return {};
}

void StoreSnapshots::remove(const QString& snapshotPath) {
    QFile::remove(snapshotPath);
}

void StoreSnapshots::prune(const QString& keepPath) const {
    const QList<SnapshotEntry> all = entries();
    qint64 bytes = 0;
    int kept = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const SnapshotEntry& entry = all[i];
        const bool protectedOne = i == 0 || entry.path == keepPath;
        if (protectedOne || (kept < keep_ && bytes + entry.bytes <= maxBytes_)) {
            bytes += entry.bytes;
            ++kept;
        } else {
            remove(entry.path);
        }
    }
}

} // namespace trv
