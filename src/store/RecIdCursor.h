#pragma once

#include "store/Connection.h"

#include <vector>

namespace trv {

class Store;

// Hands out the RecIDs of a list in rising order, a chunk at a time, for a
// list that shows its first rows before the rest is read.
class RecIdCursor {
public:
    virtual ~RecIdCursor() = default;

    virtual bool atEnd() const = 0;
    // Appends up to maxRows further RecIDs to ids; returns how many it added.
    // To keep each call short it may add fewer, or none, while more remain.
    virtual int fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) = 0;
    // Appends every RecID left; the cursor is at its end afterwards.
    virtual void fetchRest(Store& store, std::vector<qint64>& ids);
    // Bytes the cursor holds, for the benchmark.
    virtual size_t memoryBytes() const = 0;
};

} // namespace trv
