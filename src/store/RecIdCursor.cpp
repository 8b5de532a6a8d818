/*
 * Drains a cursor by fetching until atEnd(), since a fetch may add none midway.
 */
#include "store/RecIdCursor.h"

#include "store/Store.h"

#include <limits>

namespace trv {

void RecIdCursor::fetchRest(Store& store, std::vector<qint64>& ids) {
    while (!atEnd())
        fetch(store.connection(), std::numeric_limits<int>::max(), ids);
}

} // namespace trv
