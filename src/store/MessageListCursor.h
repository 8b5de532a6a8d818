#pragma once

#include "store/Connection.h"
#include "store/ListCursor.h"
#include "store/MessageScope.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace trv {

// Lists the RecIDs of a scope (its keyword aside) in rising order, a chunk
// at a time, reading indexes only (and, for a date span, the rows' dates). An index lists a
// folder's messages in RecID order; the whole store and a thread are read as their folders (type
// tags) or addresses, each in RecID order, merged; a person's threads so too,
// thread by thread, all merged. Nothing is held open
// between chunks, so the connection is free for other statements and writes
// meanwhile; each chunk continues after the greatest RecID read so far.
class MessageListCursor final : public ListCursor {
public:
    // RecIDs each group reads per statement.
    static constexpr int GROUP_BATCH = 4096;
    // More groups than this (odd type tags, a thread of many addresses) are
    // read in one sorted statement instead of merged.
    static constexpr size_t MAX_GROUPS = 64;

    MessageListCursor(Connection& connection, const MessageScope& scope);
    ~MessageListCursor() override;
    MessageListCursor(MessageListCursor&&) noexcept;
    MessageListCursor& operator=(MessageListCursor&&) noexcept;

    bool atEnd() const override;
    // Adds maxRows, fewer only at the end.
    int fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) override;
    // Bytes of read-ahead of each group.
    size_t memoryBytes() const override;

private:
    struct Group;
    void findGroups(Connection& connection);
    // Adds the groups of one thread (of the whole scope when thread is null).
    void findGroups(Connection& connection, const QString& thread);
    void refill(Connection& connection, Group& group);
    QString where(const Group& group) const;
    int bindPrefix(Statement& query, const QString& thread) const;
    // The prefix, then the date span's values, as where() asks for them.
    int bindScope(Statement& query, const Group& group) const;

    enum class Prefix { None, TypeTag, ThreadId };
    Prefix prefix_ = Prefix::None;
    qint64 typeTag_ = 0;   // Prefix::TypeTag
    QStringList threads_;  // Prefix::ThreadId: one, or a person's several
    DateSpan dates_;       // filters the groups' rows, not the groups
    QString groupColumn_;  // empty: the scope is one group
    bool sortAll_ = false; // too many groups: one group, read at once and sorted
    std::vector<Group> groups_;
};

} // namespace trv
