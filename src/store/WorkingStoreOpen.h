#pragma once

#include "store/Connection.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace trv {

// Opens the working store at path under password as every part of the
// program does: a file earlier builds wrote under SQLCipher 3's settings is
// moved to today's once (the old file kept, see LegacyMigration.h), and the
// stored counts and the search index it lacks are added (the search index
// deferred: a build fills it). A file the user cannot write is opened
// read-only and left as it is. keptLegacyCopy is set to where the old file
// was kept when this open migrated it, else emptied. Raises StoreError.
std::unique_ptr<Connection> OpenWorkingStore(const QString& path, const QByteArray& password,
                                             QString& keptLegacyCopy);

} // namespace trv
