#pragma once

#include "store/Connection.h"
#include "store/TreeNodeData.h"

#include <QString>
#include <vector>

namespace trv {

class Store;

// The RecIDs of the messages a tree node and a keyword choose, in rising
// RecID order (the order the messages were loaded). A contact node matches
// its thread id, a folder its type tag; the root, "Folders", "Contacts" and
// no node match every message. A non-empty keyword must occur in the address
// or the body, ignoring letter case in every script; % and _ inside it keep
// their pattern meaning. Every outside value is a bound parameter. Raises
// StoreError when the store rejects the statement.
std::vector<qint64> ApplyFilter(Connection& connection, const TreeNodeData* node,
                                const QString& keyword);

// The same on the store's own connection, with a keyword search split by
// RecID range between this thread and a helper thread that opens a
// connection of its own; the parts are joined in RecID order. Should the
// helper fail, this thread reads what it left.
std::vector<qint64> ApplyFilter(Store& store, const TreeNodeData* node, const QString& keyword);

} // namespace trv
