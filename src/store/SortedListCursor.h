#pragma once

#include "store/ListCursor.h"
#include "store/MessageOrder.h"
#include "store/MessageScope.h"
#include "store/SqlValue.h"

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

namespace trv {

// Lists the RecIDs of a scope (its keyword aside) sorted by one column,
// equal values in RecID order, a chunk at a time. Each chunk is read
// through the index of the scope and the column, continuing after the last
// (value, RecID) read, so no chunk sorts anything. A store without that
// index (one the user cannot write, made by an earlier build) is read in
// one sorted statement at the first chunk instead.
//
// The column name in each statement comes from a fixed table by the
// order's column; every value is bound.
class SortedListCursor final : public ListCursor {
public:
    // Rows one statement reads at most.
    static constexpr int BATCH = 4096;

    // within: when given (rising RecIDs, a keyword's matches), only those
    // of the scope are listed.
    SortedListCursor(Connection& connection, const MessageScope& scope, MessageOrder order,
                     std::optional<std::vector<qint64>> within = std::nullopt);

    bool atEnd() const override;
    int fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) override;
    size_t memoryBytes() const override;

    // The index the scope's kind and the order read; order must be sorted.
    static QString IndexName(MessageScope::Kind kind, MessageOrder::Column column);
    // Every statement a cursor of this kind and order may run chunk by
    // chunk, for a look at their query plans.
    static QStringList ChunkStatements(MessageScope::Kind kind, MessageOrder order);

private:
    enum class Step { Ties, After, NotNull };
    struct Phase {
        Step step;
        bool keyNull = false;
        qint64 recId = 0;
    };
    static QString Sql(MessageScope::Kind kind, MessageOrder order, Step step);
    void refill(Connection& connection, int rows);
    void readAll(Connection& connection);
    // Reads up to limit rows of one phase; returns how many it read.
    int run(Connection& connection, const Phase& phase, const SqlValue& key, int limit);
    void keep(qint64 id);
    void bindScope(Statement& query) const;

    MessageScope scope_;
    MessageOrder order_;
    std::optional<std::vector<qint64>> within_;
    bool indexed_ = true;
    // Where the next chunk starts: after (lastKey_, lastRecId_) in the order.
    bool started_ = false;
    SqlValue lastKey_; // null: the key read last was NULL (or nothing was read)
    qint64 lastRecId_ = std::numeric_limits<qint64>::min();
    bool drained_ = false;       // the store holds no more beyond buffer_
    std::vector<qint64> buffer_; // read, not yet handed out
    size_t next_ = 0;            // first of buffer_ not handed out
};

} // namespace trv
