#pragma once

#include "store/Connection.h"

#include <QString>

namespace trv {

// Prepares sql as one statement that reads only. Raises StoreError when sql
// holds more than one statement, or one that would change a store.
Statement PrepareReadOnlyQuery(Connection& connection, const QString& sql);

} // namespace trv
