#include "store/WorkingStoreOpen.h"

#include "store/ChangedHere.h"
#include "store/LegacyMigration.h"
#include "store/MmsTables.h"
#include "store/SearchIndex.h"
#include "store/StoredCounts.h"

namespace trv {

std::unique_ptr<Connection> OpenWorkingStore(const QString& path, const QByteArray& password,
                                             QString& keptLegacyCopy) {
    keptLegacyCopy.clear();
    auto connection = Connection::Open(path, password, Connection::Mode::Existing);
    if (connection->readOnly())
        return connection;
    if (connection->format() == CipherFormat::Legacy3) {
        keptLegacyCopy = MigrateLegacyStore(std::move(connection), password);
        connection = Connection::Open(path, password, Connection::Mode::Existing);
    }
    EnsureStoredCounts(*connection);
    EnsureChangedHereTable(*connection);
    // Stores from before MMS were kept gain their tables, empty.
    {
        Transaction transaction(*connection);
        ensureMmsTables(*connection);
        transaction.commit();
    }
    // What a session that ended without closing kept for its undo.
    purgeMmsSetAside(*connection);
    // The sort indexes an earlier build did not make are added by the
    // index build: on a large store that takes a while.
    EnsureSearchIndex(*connection);
    return connection;
}

} // namespace trv
