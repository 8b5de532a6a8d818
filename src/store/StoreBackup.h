#pragma once

#include <QByteArray>
#include <QString>

namespace trv {

class Connection;

// Writes a complete copy of the store at source to target (replacing it)
// through SQLite's online backup: the copy holds everything committed, also
// while another connection is writing. The copy is made beside target and
// swapped in only when whole. Raises StoreError on failure; target is then
// left as it was. A target that is source, a store in use or a file kept
// beside one (WriteTargetGuard.h) is refused before anything is written.
void BackupStoreFile(const QString& source, const QString& target, const QByteArray& key);

// BackupStoreFile() without the refusal of files kept beside a store: for
// the program's own copies there (the snapshots).
void CopyStoreFile(const QString& source, const QString& target, const QByteArray& key);

// Replaces every page of to with the pages of from in one write transaction
// (SQLite's online backup in a single step): a reader of to sees either the
// old content or the new, never a mix. Both must be stores under one key.
// Raises StoreError; to is then left as it was.
void CopyStorePages(Connection& from, Connection& to);

} // namespace trv
