#pragma once

#include "app/Error.h"

#include <QString>
#include <memory>

class QLockFile;

namespace trv {

// Raised while another transfer holds a store's lock. Not a StoreError: the
// store itself is fine, it is only busy.
class StoreBusyError : public Error {
public:
    using Error::Error;
};

// One transfer at a time on a store, across processes: a load, a sync or an
// import holds the lock file "<store>.transfer-lock" from its start to its
// end. Returns the held lock (released when it goes), or null where the
// folder takes no lock file (then it takes no other writer's store either).
// Raises StoreBusyError while another transfer holds it.
std::unique_ptr<QLockFile> LockStoreForTransfer(const QString& storePath);

} // namespace trv
