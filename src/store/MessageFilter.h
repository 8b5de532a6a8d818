#pragma once

#include "store/Connection.h"
#include "store/ListCursor.h"
#include "store/MessageScope.h"

#include <QString>
#include <memory>
#include <vector>

namespace trv {

class IndexedSearch;
class Store;

// The RecIDs of the messages in scope, in rising RecID order (the order the
// messages were loaded). Every outside value is a bound parameter. A keyword
// of three characters or more goes through the full-text index once that is
// complete, with the same result. Raises StoreError when the store rejects
// the statement.
std::vector<qint64> ApplyFilter(Connection& connection, const MessageScope& scope);

// The same on the store's own connection, with a keyword search that reads
// every message split by RecID range between this thread and a helper thread that opens a
// connection of its own; the parts are joined in RecID order. Should the
// helper fail, this thread reads what it left.
std::vector<qint64> ApplyFilter(Store& store, const MessageScope& scope);

// A keyword search listed as it is found, over all messages or a folder:
// through the full-text index, a fetch reads until it has its rows; without
// it, a fetch reads a span of RecIDs per statement, a few spans at most, and
// fetchRest() reads what is left on two threads. A search that matches a
// large share of the messages leaves the index for the spans once that is
// clear. In a conversation every match is read at once and handed out by
// the first fetch.
class KeywordCursor final : public ListCursor {
public:
    // RecIDs one statement reads, and spans one fetch reads at most.
    static constexpr qint64 SPAN = 16384;
    static constexpr int SPANS_PER_FETCH = 4;

    KeywordCursor(Connection& connection, const MessageScope& scope, qint64 span = SPAN);
    ~KeywordCursor() override;

    bool atEnd() const override;
    // Stops after the span that reached maxRows, or after SPANS_PER_FETCH spans.
    int fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) override;
    void fetchRest(Store& store, std::vector<qint64>& ids) override;
    size_t memoryBytes() const override;
    // Whether the next fetch reads through the full-text index.
    bool throughIndex() const;

private:
    MessageScope scope_;
    std::vector<qint64> ready_; // found at once, not yet handed out
    std::unique_ptr<IndexedSearch> indexed_;
    qint64 first_ = 0;
    qint64 next_ = 0; // the first RecID not read yet
    qint64 last_ = -1;
    qint64 span_;
};

} // namespace trv
