#pragma once

#include "store/Connection.h"

#include <vector>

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

// The SmsTable condition that leaves MMS out ("RecID not in …"), for what
// carries SMS only; "1" on a store without the MMS tables.
QString smsOnlyCondition(Connection& connection);
// How many messages kept are MMS; 0 on a store without the MMS tables.
qint64 mmsCount(Connection& connection);

// Marks the MMS among recIds as set aside: deleting their rows keeps their
// header, parts and addresses, so an undo of the delete finds them whole.
// Nothing on a store without the MMS tables.
void setMmsAside(Connection& connection, const std::vector<qint64>& recIds);

// Deletes what was kept for messages set aside whose rows are gone, and
// forgets the marks: no undo can need them any more (the edit history is
// dropped with the store's close, or there was none since the open).
void purgeMmsSetAside(Connection& connection);

} // namespace trv
