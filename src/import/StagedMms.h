#pragma once

#include "import/ImportedMessage.h"

#include <atomic>
#include <functional>

// The MMS of a load's staging store on their way into the store: read back
// as an import hands them out, so that they merge by the import's rule.
namespace trv {

class Connection;

// Whether connection keeps any MMS.
bool hasMms(Connection& connection);

// Calls take with each MMS of connection in the order stored: its row's
// values, header, addresses and parts, a part's bytes read whole (once, at
// most the cap they were stored under). Raises ImportError when cancel is
// raised.
void forEachMms(Connection& connection, const std::atomic<bool>& cancel,
                const std::function<void(const ImportedMessage& message)>& take);

// Copies the MMS of store into staging, so that a Replace by a phone that
// sent none keeps them. Returns how many were copied.
qint64 copyMmsInto(Connection& store, Connection& staging, const std::atomic<bool>& cancel);

} // namespace trv
