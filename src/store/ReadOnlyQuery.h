#pragma once

#include "store/Connection.h"

#include <QString>

namespace trv {

// Why sql is not one statement that only reads: a SELECT (or WITH ...
// SELECT), an EXPLAIN of one, or a pragma that reads and changes nothing.
// Read from the text alone, before the engine sees it (the engine acts on
// some pragmas while it prepares them). Empty when it may be prepared.
QString ReadOnlyTextProblem(const QString& sql);

// Prepares sql as one statement that reads only. Raises StoreError when sql
// holds more than one statement, or one that would change a store or make
// or change a file. The connection keeps a guard that refuses any such
// statement from then on (ATTACH, pragmas other than those that read, ...):
// give it a connection of its own.
Statement PrepareReadOnlyQuery(Connection& connection, const QString& sql);

} // namespace trv
