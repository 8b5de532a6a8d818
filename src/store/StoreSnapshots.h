#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace trv {

// What replaced the store's messages after a snapshot was taken of them.
enum class SnapshotReason { Unknown, Load, Restore, Import, Undo };

// One kept snapshot, as its file name tells it.
struct SnapshotEntry {
    QString path;
    QDateTime taken;      // UTC
    qint64 messages = -1; // -1: not known (a snapshot of an earlier build)
    SnapshotReason reason = SnapshotReason::Unknown;
    qint64 bytes = 0;
};

// The reason in a word for the user: "load", "restore", "import", "undo".
QString SnapshotReasonText(SnapshotReason reason);

// Copies of the working store kept before something replaces or adds to its
// messages (a load from the phone, an import, a restore, an undo), so the
// user can go back to any of them. They are complete stores under the
// store's password, in a folder of their own beside the working store,
// named by the time they were taken, what replaced them and how many
// messages they hold. The newest `keep` are kept, and no more than maxBytes
// together; the newest one always stays (a store larger than the limit
// keeps its one way back).
class StoreSnapshots {
public:
    static constexpr int KEEP = 10;
    static constexpr qint64 MAX_BYTES = qint64(2) * 1024 * 1024 * 1024;

    explicit StoreSnapshots(QString folder, int keep = KEEP, qint64 maxBytes = MAX_BYTES);
    // The folder beside the working store at storePath, with the limits of
    // the settings (SNAPSHOT_KEEP_KEY, SNAPSHOT_MAX_BYTES_KEY).
    static StoreSnapshots Beside(const QString& storePath);

    // Copies the store at storePath into a new snapshot (the copy is whole
    // or not there), then drops the oldest beyond the limits, never
    // keepPath. messages: how many the store holds. Returns the new
    // snapshot's path. Raises StoreError when no copy can be made.
    QString take(const QString& storePath, const QByteArray& key,
                 SnapshotReason reason = SnapshotReason::Unknown, qint64 messages = -1,
                 const QString& keepPath = {}) const;
    // Snapshots, newest first.
    QList<SnapshotEntry> entries() const;
    // Their paths, newest first.
    QStringList list() const;
    // The newest snapshot, empty when there is none.
    QString newest() const;
    // The newest one that an undo did not take: what Undo Last Load goes
    // back to, so pressing it again goes further back, not to and fro.
    QString newestToUndo() const;
    // Deletes one snapshot.
    static void remove(const QString& snapshotPath);
    // Drops the oldest beyond the limits, never keepPath nor the newest.
    void prune(const QString& keepPath = {}) const;

    const QString& folder() const { return folder_; }

private:
    QString folder_;
    int keep_;
    qint64 maxBytes_;
};

} // namespace trv
