#pragma once

#include "store/Connection.h"
#include "store/MessageScope.h"

#include <QString>
#include <vector>

namespace trv {

class Store;

// The RecIDs of the messages in scope, in rising RecID order (the order the
// messages were loaded). Every outside value is a bound parameter. A keyword
// of three characters or more goes through the full-text index once that is
// complete, with the same result. Raises StoreError when the store rejects
// the statement.
std::vector<qint64> ApplyFilter(Connection& connection, const MessageScope& scope);

// The same on the store's own connection, with a keyword search split by
// RecID range between this thread and a helper thread that opens a
// connection of its own; the parts are joined in RecID order. Should the
// helper fail, this thread reads what it left.
std::vector<qint64> ApplyFilter(Store& store, const MessageScope& scope);

} // namespace trv
