#pragma once

#include "store/Connection.h"

#include <atomic>
#include <functional>

namespace trv {

// True when the store's indexes lack something a build adds: a sort index
// an earlier build did not make, or messages a deferred search index does
// not hold yet.
bool StoreIndexesIncomplete(Connection& connection);

// Builds on the caller's thread what the store's indexes lack: the sort
// indexes, one per transaction, then the search index a block of messages
// per transaction (progress gets 0, then each percent reached, up to 99),
// then it merges the search index's parts. Raising stop ends it between two
// transactions; what was built stays and the next build goes on from there.
// Returns true when the search index is complete.
bool BuildStoreIndexes(Connection& connection, const std::atomic<bool>& stop,
                       const std::function<void(int)>& progress);

} // namespace trv
