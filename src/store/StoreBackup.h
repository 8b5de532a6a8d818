#pragma once

#include <QByteArray>
#include <QString>

namespace trv {

// Writes a complete copy of the store at source to target (replacing it)
// through SQLite's online backup: the copy holds everything committed, also
// while another connection is writing. The copy is made beside target and
// swapped in only when whole. Raises StoreError on failure; target is then
// left as it was.
void BackupStoreFile(const QString& source, const QString& target, const QByteArray& key);

} // namespace trv
