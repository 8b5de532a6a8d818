#pragma once

#include "store/Connection.h"
#include "store/TreeNodeData.h"

#include <QString>
#include <vector>

namespace trv {

// The RecIDs of the messages a tree node and a keyword choose, in the order
// the store returns them. A contact node matches its thread id, a folder its
// type tag; the root, "Folders", "Contacts" and no node match every message.
// A non-empty keyword must occur in the address or the body, ignoring letter
// case in every script; % and _ inside it keep their pattern meaning. Every
// outside value is a bound parameter. Raises StoreError when the store
// rejects the statement.
std::vector<qint64> ApplyFilter(Connection& connection, const TreeNodeData* node,
                                const QString& keyword);

} // namespace trv
