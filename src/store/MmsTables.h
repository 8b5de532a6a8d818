#pragma once

#include "store/Connection.h"

// Making the MMS tables of a store (see MmsSchema.h).
namespace trv {

// Whether the store holds the MMS tables (a backup made by an earlier build
// does not: it has no MMS, and readers treat it so).
bool hasMmsTables(Connection& connection);

// Adds the MMS tables and their trigger to a store that lacks any of them;
// nothing when it has no SmsTable. Reads sqlite_master first, so a store that
// has them all is not written. Runs in the caller's transaction, if any.
void ensureMmsTables(Connection& connection);

// Drops the MMS tables and makes them anew, empty, for an SmsTable just
// re-created (its RecIDs start again at 1). Runs in the caller's transaction.
void recreateMmsTables(Connection& connection);

} // namespace trv
