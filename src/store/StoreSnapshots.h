#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace trv {

// Copies of the working store kept before something replaces its messages
// (a load from the phone, a restore), so the user can go back. They are
// complete stores under the store's password, named by the time they were
// taken, in a folder of their own beside the working store; only the newest
// few are kept.
class StoreSnapshots {
public:
    static constexpr int KEEP = 3;

    explicit StoreSnapshots(QString folder, int keep = KEEP);
    // The folder beside the working store at storePath.
    static StoreSnapshots Beside(const QString& storePath);

    // Copies the store at storePath into a new snapshot (the copy is whole
    // or not there), then drops the oldest beyond the kept number. Returns
    // the new snapshot's path. Raises StoreError when no copy can be made.
    QString take(const QString& storePath, const QByteArray& key) const;
    // Snapshot paths, newest first.
    QStringList list() const;
    // The newest snapshot, empty when there is none.
    QString newest() const;
    // Deletes one snapshot.
    static void remove(const QString& snapshotPath);

    const QString& folder() const { return folder_; }

private:
    QString folder_;
    int keep_;
};

} // namespace trv
