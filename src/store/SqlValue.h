#pragma once

#include "store/Statement.h"

#include <memory>

struct sqlite3_value;

namespace trv {

// A copy of one column's value as the engine holds it (type and bytes), to
// be bound again as it was read.
struct SqlValueFree {
    void operator()(sqlite3_value* value) const;
};
using SqlValue = std::unique_ptr<sqlite3_value, SqlValueFree>;

// Raises StoreError when out of memory.
SqlValue CopyColumn(const Statement& query, int column);
void BindValue(Statement& query, int index, const SqlValue& value);

} // namespace trv
