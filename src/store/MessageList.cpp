/*
 * Serves messages by row number while holding just their RecIDs and a few blocks of full rows.
 * open() picks a cursor by scope and order and takes the first RecIDs; while more remain, the
 * cursor stays in cursor_ and later fetches append to ids_. Full rows are read a block at a time
 * when asked for, and edits go to the store first, then to the cached copy. Blocks are keyed by
 * row position, so a change that shifts positions has to clear them.
 */
#include "store/MessageList.h"

#include "store/MessageFilter.h"
#include "store/MessageListCursor.h"
#include "store/MessageRowReader.h"
#include "store/MessageRowWriter.h"
#include "store/SortedListCursor.h"
#include "store/Store.h"

#include <limits>

namespace trv {

MessageList::MessageList(Store& store) : store_(store) {}

MessageList::~MessageList() = default;

// open_ is set last, so an exception on the way leaves it false.
void MessageList::open(const MessageScope& scope, MessageOrder order) {
    close();
    Connection& connection = store_.connection();
    std::unique_ptr<ListCursor> cursor;
    int first = FIRST_ROWS;
    if (order.sorted() && (!scope.keyword.isEmpty() || !scope.dates.isOpen())) {
        // A sorted search or span of days: every match first, then the
        // sort's index walked for them.
        SortedListCursor sorted(connection, scope, order, ApplyFilter(store_, scope));
        // No cursor is kept on this branch, so the list counts as complete when open() returns.
        sorted.fetch(connection, std::numeric_limits<int>::max(), ids_);
    } else {
        if (!scope.keyword.isEmpty()) {
            cursor = std::make_unique<KeywordCursor>(connection, scope);
            first = FIRST_KEYWORD_ROWS;
        } else if (order.sorted()) {
            cursor = std::make_unique<SortedListCursor>(connection, scope, order);
            first = FIRST_SORTED_ROWS;
        } else {
            cursor = std::make_unique<MessageListCursor>(connection, scope);
        }
        cursor->fetch(connection, first, ids_);
        // A keyword found in few messages: the rest is read at once, on two
        // threads, rather than span by span.
        if (count() < first && !cursor->atEnd())
            cursor->fetchRest(store_, ids_);
        // A null cursor_ means that the list is complete; the fetch methods rely on it.
        if (!cursor->atEnd())
            cursor_ = std::move(cursor);
    }
    order_ = order;
    open_ = true;
}

void MessageList::close() {
    open_ = false;
    cursor_.reset();
    ids_.clear();
    ids_.shrink_to_fit();
    blocks_.clear();
}

// The hooks get an inclusive range: 50 more rows after 200 give before(200, 249), called while
// count() is still 200. An empty batch returns early, as its range would end before it starts.
void MessageList::append(std::vector<qint64>& more) {
    if (more.empty())
        return;
    const int first = count();
    if (hooks_.before)
        hooks_.before(first, first + int(more.size()) - 1);
    ids_.insert(ids_.end(), more.begin(), more.end());
    if (hooks_.after)
        hooks_.after();
}

// Returning 0 does not prove the end: a cursor may add nothing in one call while more remain.
int MessageList::fetchMore(int maxRows) {
    if (!cursor_)
        return 0;
    std::vector<qint64> more;
    // Capped, so that a huge maxRows does not reserve memory for rows that may not exist.
    more.reserve(size_t(std::min(maxRows, FETCH_ROWS)));
    try {
        cursor_->fetch(store_.connection(), maxRows, more);
    } catch (...) {
        // Rows gathered before the failure still join the list, hooks included, and the cursor is
        // kept.
        append(more);
        throw;
    }
    finishFetch(more);
    return int(more.size());
}

void MessageList::fetchAll() {
    if (!cursor_)
        return;
    std::vector<qint64> more;
    try {
        cursor_->fetchRest(store_, more);
    } catch (...) {
        append(more);
        throw;
    }
    finishFetch(more);
}

void MessageList::finishFetch(std::vector<qint64>& more) {
    const bool done = cursor_->atEnd();
    // Dropped before append() runs the hooks, so a hook that asks for more rows finds the list
    // complete.
    if (done)
        cursor_.reset();
    append(more);
    if (done)
        ids_.shrink_to_fit();
}

const std::vector<qint64>& MessageList::recIds() {
    fetchAll();
    return ids_;
}

// The reference points into the block cache: reading other rows may evict its block, and forget()
// or close() drops it.
const MessageRow& MessageList::row(int row) {
    Block& block = blockFor(row);
    return block.rows[size_t(row - block.first)];
}

MessageList::Block& MessageList::blockFor(int row) {
    // Rounds down to the block's start: if BLOCK_ROWS were 100, row 250 would fall in the block
    // from 200, at index 50.
    const int first = row - row % BLOCK_ROWS;
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
        if (it->first == first) {
            // Moves the hit to the front and keeps the others in order, so the back is the block
            // unused for longest, which is the one evicted.
            if (it != blocks_.begin())
                std::rotate(blocks_.begin(), it, it + 1);
            return blocks_.front();
        }
    }
    const int size = std::min(BLOCK_ROWS, count() - first);
    std::vector<MessageRow> found = ReadMessageRows(store_.connection(), ids_.data() + first, size);
    // Align the rows with the ids: a missing message keeps an empty row.
    Block block{first, std::vector<MessageRow>(size_t(size))};
    // Relies on found being in the order of the ids. For ids 7, 8, 9 with 8 gone from the store,
    // next waits on 9 while row 8 gets only its recId.
    size_t next = 0;
    for (int i = 0; i < size; ++i) {
        const qint64 id = ids_[size_t(first + i)];
        if (next < found.size() && found[next].recId == id)
            block.rows[size_t(i)] = std::move(found[next++]);
        else
            block.rows[size_t(i)].recId = id;
    }
    blocks_.push_front(std::move(block));
    if (blocks_.size() > MAX_BLOCKS)
        blocks_.pop_back();
    return blocks_.front();
}

// Neither reads the store nor reorders the blocks. On null the callers have nothing to update,
// since a later row() reads the new value.
MessageRow* MessageList::cached(int row) {
    for (Block& block : blocks_) {
        if (row >= block.first && row < block.first + int(block.rows.size()))
            return &block.rows[size_t(row - block.first)];
    }
    return nullptr;
}

void MessageList::setBody(int row, const QString& body) {
    UpdateMessageBody(store_.connection(), recId(row), body);
    if (MessageRow* r = cached(row))
        r->body = body;
}

void MessageList::setDateStr(int row, const QString& dateStr) {
    // The rest would be read in date order, where a message with a changed date could turn up a
    // second time. The edited row keeps its position.
    if (order_.column == MessageOrder::Column::Date)
        fetchAll();
    UpdateMessageDate(store_.connection(), recId(row), dateStr);
    if (MessageRow* r = cached(row))
        r->dateStr = dateStr;
}

// The store comes first: if the deletion throws, the row stays listed.
void MessageList::remove(int row) {
    removeFromStore(row);
    forget(row);
}

// ids_ is untouched, so the row still counts until forget() is called with the same position.
void MessageList::removeFromStore(int row) {
    DeleteMessage(store_.connection(), recId(row));
}

void MessageList::forget(int row) {
    ids_.erase(ids_.begin() + row);
    // Positions after the removed row moved; the blocks are read again.
    blocks_.clear();
}

// Counts capacities, as that is what is allocated. Text shared between strings is counted once for
// each of them.
size_t MessageList::memoryBytes() const {
    size_t bytes =
        sizeof(*this) + ids_.capacity() * sizeof(qint64) + (cursor_ ? cursor_->memoryBytes() : 0);
    for (const Block& block : blocks_) {
        bytes += sizeof(Block) + block.rows.capacity() * sizeof(MessageRow);
        for (const MessageRow& r : block.rows) {
            for (const QString* s : {&r.address, &r.body, &r.dateStr, &r.dateOrgStr, &r.errorCode,
                                     &r.idStr, &r.locked, &r.person, &r.protocol, &r.read,
                                     &r.replyPathPresent, &r.seen, &r.status, &r.threadId})
                bytes += size_t(s->capacity()) * sizeof(QChar);
        }
    }
    return bytes;
}

} // namespace trv
