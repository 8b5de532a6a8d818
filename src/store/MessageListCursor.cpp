/*
 * Splits a scope into groups of rows, reads each group in RecID order and merges them into one
 * rising list of RecIDs. The constructor fixes the leading condition, the date span and the
 * groups; fetch() then takes the smallest buffered RecID again and again, calling refill() for a
 * group whose buffer has run out. Between calls the place in the store is kept in the groups
 * alone, as each statement ends with the method that prepared it. where() and the bind methods
 * must agree on the order of the parameters.
 */
#include "store/MessageListCursor.h"

#include "store/DateSpan.h"
#include "store/SqlValue.h"
#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace trv {

// The messages of one value of the group column (or all of the scope's).
struct MessageListCursor::Group {
    enum class Kind { All, IsNull, Equals };
    Kind kind = Kind::All;
    SqlValue value;                                   // Kind::Equals
    QString thread;                                   // the thread of Prefix::ThreadId
    std::vector<qint64> buffer;                       // read, not yet handed out
    size_t next = 0;                                  // first of buffer not handed out
    // Starts at the lowest value so that the first "RecID > ?" lets negative RecIDs through too.
    qint64 last = std::numeric_limits<qint64>::min(); // greatest RecID read
    bool drained = false;                             // the store holds no more beyond buffer

    bool hasHead() const { return next < buffer.size(); }
    // A drained group may still have RecIDs in its buffer, so both conditions are needed.
    bool done() const { return drained && !hasHead(); }
};

MessageListCursor::MessageListCursor(Connection& connection, const MessageScope& scope) {
    if (scope.kind == MessageScope::Kind::Thread || scope.kind == MessageScope::Kind::Threads) {
        prefix_ = Prefix::ThreadId;
        threads_ = scope.threadList();
        groupColumn_ = QStringLiteral("address");
    } else if (scope.kind == MessageScope::Kind::Folder) {
        // groupColumn_ stays empty here, which makes findGroups() set up a single group for the
        // whole folder.
        prefix_ = Prefix::TypeTag;
        typeTag_ = scope.typeTag;
    } else {
        groupColumn_ = QStringLiteral("typeTag");
    }
    // The groups are sought without the dates, so a group may turn out to have no row in the span;
    // its first refill() then drains it.
    dates_ = scope.dates;
    findGroups(connection);
}

// Defined here, like the moves below, because the vector of groups needs the complete Group type,
// which the header only declares.
MessageListCursor::~MessageListCursor() = default;
MessageListCursor::MessageListCursor(MessageListCursor&&) noexcept = default;
MessageListCursor& MessageListCursor::operator=(MessageListCursor&&) noexcept = default;

// Returns the index of the next free parameter: 1 without a prefix, 2 after a thread or type tag.
int MessageListCursor::bindPrefix(Statement& query, const QString& thread) const {
    if (prefix_ == Prefix::ThreadId)
        query.bind(1, thread);
    else if (prefix_ == Prefix::TypeTag)
        query.bind(1, typeTag_);
    return prefix_ == Prefix::None ? 1 : 2;
}

int MessageListCursor::bindScope(Statement& query, const Group& group) const {
    return BindDates(query, bindPrefix(query, group.thread), dates_);
}

// The conditions stand in the order their values are bound: prefix, dates, group value, last
// RecID. One address of a thread with open dates gives "threadId = ? and address = ? and RecID >
// ?".
QString MessageListCursor::where(const Group& group) const {
    QStringList conditions;
    if (prefix_ == Prefix::ThreadId)
        conditions << QStringLiteral("threadId = ?");
    else if (prefix_ == Prefix::TypeTag)
        conditions << QStringLiteral("typeTag = ?");
    if (!dates_.isOpen())
        conditions << DateCondition(dates_, QStringLiteral("dateStr"));
    if (group.kind == Group::Kind::IsNull)
        conditions << groupColumn_ + QStringLiteral(" is null");
    else if (group.kind == Group::Kind::Equals)
        conditions << groupColumn_ + QStringLiteral(" = ?");
    conditions << QStringLiteral("RecID > ?");
    return conditions.join(QStringLiteral(" and "));
}

// The groups are the distinct values of the group column, found by one
// index seek each; in a scope of threads, those of each thread.
void MessageListCursor::findGroups(Connection& connection) {
    if (groupColumn_.isEmpty()) {
        groups_.emplace_back();
        return;
    }
    if (prefix_ != Prefix::ThreadId)
        findGroups(connection, QString());
    for (const QString& thread : threads_)
        findGroups(connection, thread);
    // 64 groups are still merged; the 65th brings the fallback. The groups start afresh as
    // Kind::All, one for the scope or one per thread, and fetch() merges those as before.
    if (groups_.size() > MAX_GROUPS) {
        groups_.clear();
        groupColumn_.clear();
        sortAll_ = true;
        if (prefix_ != Prefix::ThreadId)
            groups_.emplace_back();
        for (const QString& thread : threads_)
            groups_.emplace_back().thread = thread;
    }
}

void MessageListCursor::findGroups(Connection& connection, const QString& thread) {
    const QString prefix =
        prefix_ == Prefix::ThreadId ? QStringLiteral("threadId = ? and ") : QString();
    const QString& column = groupColumn_;
    // NULL needs a group of its own: min() passes over it and "= ?" never matches it.
    Statement hasNull = connection.prepare(
        QStringLiteral("select 1 from SmsTable where %1%2 is null limit 1").arg(prefix, column));
    bindPrefix(hasNull, thread);
    if (hasNull.step()) {
        Group& group = groups_.emplace_back();
        group.kind = Group::Kind::IsNull;
        group.thread = thread;
    }

    Statement first = connection.prepare(
        QStringLiteral("select min(%2) from SmsTable where %1%2 is not null").arg(prefix, column));
    Statement after = connection.prepare(
        QStringLiteral("select min(%2) from SmsTable where %1%2 > ?").arg(prefix, column));
    Statement* query = &first;
    bindPrefix(first, thread);
    // Steps from value to value: with type tags 1, 2 and 5 the first query gives 1, the second
    // gives 2, then 5, then NULL. min() over no rows still returns a row, so it is the NULL that
    // ends the loop. The size check stops the search as soon as there is one group too many.
    while (groups_.size() <= MAX_GROUPS && query->step() && !query->isNull(0)) {
        Group& group = groups_.emplace_back();
        group.kind = Group::Kind::Equals;
        // Copied before the reset, after which the statement's current row can no longer be read.
        group.value = CopyColumn(*query, 0);
        group.thread = thread;
        // From the second round on this is the statement bound again below, and SQLite refuses to
        // bind one that is still in the middle of a read.
        query->reset();
        query = &after;
        BindValue(after, bindPrefix(after, thread), group.value);
    }
}

// Reads the group's next batch, in RecID order. The fallback for too many
// groups reads the scope's whole list at once and sorts it.
void MessageListCursor::refill(Connection& connection, Group& group) {
    group.buffer.clear();
    group.next = 0;
    if (sortAll_) {
        Statement query =
            connection.prepare(QStringLiteral("select RecID from SmsTable where ") + where(group));
        // No group value is bound, since the groups of the fallback are all Kind::All.
        query.bind(bindScope(query, group), group.last);
        while (query.step())
            group.buffer.push_back(query.int64(0));
        std::sort(group.buffer.begin(), group.buffer.end());
        // Everything was read at once, so the group must not be refilled; last keeps its starting
        // value.
        group.drained = true;
        return;
    }
    Statement query = connection.prepare(QStringLiteral("select RecID from SmsTable where ") +
                                         where(group) + QStringLiteral(" order by RecID limit ?"));
    // index runs on through the parameters in the order of where(); an IsNull group has no value
    // to bind, so its last RecID takes that place.
    int index = bindScope(query, group);
    if (group.kind == Group::Kind::Equals)
        BindValue(query, index++, group.value);
    query.bind(index++, group.last);
    query.bind(index, qint64(GROUP_BATCH));
    while (query.step())
        group.buffer.push_back(query.int64(0));
    if (!group.buffer.empty())
        group.last = group.buffer.back();
    // A short batch shows the end. A group of exactly 4096 rows stays undrained until one more
    // refill() finds nothing.
    group.drained = group.buffer.size() < size_t(GROUP_BATCH);
}

size_t MessageListCursor::memoryBytes() const {
    size_t bytes = sizeof(*this) + groups_.capacity() * sizeof(Group);
    for (const Group& group : groups_)
        bytes += group.buffer.capacity() * sizeof(qint64);
    return bytes;
}

// A scope of no threads has no groups and so is at its end from the start.
bool MessageListCursor::atEnd() const {
    return std::all_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.done(); });
}

// Merges the groups: the smallest head goes next, once every group that
// may hold more has one.
int MessageListCursor::fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) {
    int added = 0;
    while (added < maxRows) {
        Group* best = nullptr;
        for (Group& group : groups_) {
            // Each group must show its head before one is chosen, or a smaller RecID still in the
            // store would come too late and break the rising order.
            if (!group.hasHead() && !group.drained)
                refill(connection, group);
            // With heads 5, 3 and 9 the 3 is taken, and its group's next RecID competes in the
            // following round.
            if (group.hasHead() && (!best || group.buffer[group.next] < best->buffer[best->next]))
                best = &group;
        }
        // No head is left after the refills, so every group is drained and fewer than maxRows are
        // added.
        if (!best)
            break;
        ids.push_back(best->buffer[best->next++]);
        ++added;
    }
    return added;
}

} // namespace trv
