#pragma once

#include <QString>
#include <QStringList>

// The files no writer the user aims (an export of any form, a backup, the
// report) may replace: every store this process works on (the working
// store, a store or backup opened to read) and every file kept beside one
// (its -wal, -shm and -journal, the transfer lock, the snapshots folder's
// contents, the copy kept by a migration). A target is compared with them
// as the same file, not the same spelling: by its resolved path (symlinks
// and ".." followed; one not made yet by its resolved folder and name) and
// by device and inode, so a symlink or a hard link is caught too.
namespace trv {

// Lists storePath among the protected stores while it lives.
class ProtectedStore {
public:
    explicit ProtectedStore(QString storePath);
    ~ProtectedStore();
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

private:
    QString path_;
};

// Lists storePath among the protected stores until the process ends.
void ProtectStoreForGood(const QString& storePath);

// Why target must not be written: it is a protected store, one of
// moreStores, or a file kept beside one. Empty when it may be written.
QString ProtectedTargetProblem(const QString& target, const QStringList& moreStores = {});

// Raises Error with ProtectedTargetProblem()'s reason, if any.
void CheckWriteTarget(const QString& target, const QStringList& moreStores = {});

} // namespace trv
