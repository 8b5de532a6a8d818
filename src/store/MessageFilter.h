#pragma once

#include "store/Connection.h"
#include "store/MessageScope.h"
#include "store/RecIdCursor.h"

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

// A keyword search listed as it is found: over all messages or a folder it
// reads a span of RecIDs per statement, a few spans per fetch, so the first
// matches show at once; fetchRest() reads what is left on two threads.
// Through the full-text index, and in a conversation, every match is read
// at once and handed out by the first fetch.
class KeywordCursor final : public RecIdCursor {
public:
    // RecIDs one statement reads, and spans one fetch reads at most.
    static constexpr qint64 SPAN = 16384;
    static constexpr int SPANS_PER_FETCH = 4;

    KeywordCursor(Connection& connection, const MessageScope& scope, qint64 span = SPAN);

    bool atEnd() const override;
    // Stops after the span that reached maxRows, or after SPANS_PER_FETCH spans.
    int fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) override;
    void fetchRest(Store& store, std::vector<qint64>& ids) override;
    size_t memoryBytes() const override;

private:
    MessageScope scope_;
    std::vector<qint64> ready_; // found at once, not yet handed out
    qint64 next_ = 0;           // the first RecID not read yet
    qint64 last_ = -1;
    qint64 span_;
};

} // namespace trv
