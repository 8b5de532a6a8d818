#pragma once

#include "store/Connection.h"

#include <cstddef>
#include <vector>

namespace trv {

class Store;

// Hands out the RecIDs of a list a chunk at a time, in the list's order.
// Nothing is held open between chunks, so the connection is free for other
// statements and writes meanwhile.
class ListCursor {
public:
    virtual ~ListCursor() = default;
    virtual bool atEnd() const = 0;
    // Appends up to maxRows further RecIDs to ids; returns how many it added.
    // A cursor may add fewer, or none, while more remain, to keep each call
    // short.
    virtual int fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) = 0;
    // Appends every RecID left; the cursor is at its end afterwards.
    virtual void fetchRest(Store& store, std::vector<qint64>& ids);
    // Bytes the cursor holds, for the benchmark.
    virtual size_t memoryBytes() const = 0;
};

} // namespace trv
