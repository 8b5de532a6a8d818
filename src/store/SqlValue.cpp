/*
 * Carries a column's value from one statement to a later one in its own type; the copy outlives
 * the row it came from.
 */
#include "store/SqlValue.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <sqlite3.h>

namespace trv {

void SqlValueFree::operator()(sqlite3_value* value) const {
    sqlite3_value_free(value);
}

SqlValue CopyColumn(const Statement& query, int column) {
    SqlValue copy(sqlite3_value_dup(sqlite3_column_value(query.handle(), column)));
    // A column holding NULL still yields a pointer, so null here means the allocation failed.
    if (!copy)
        throw StoreError(StoreText::tr("Out of memory while listing messages."));
    return copy;
}

void BindValue(Statement& query, int index, const SqlValue& value) {
    if (sqlite3_bind_value(query.handle(), index, value.get()) != SQLITE_OK)
        throw StoreError(StoreText::tr("The store could not bind a value."));
}

} // namespace trv
