/*
 * Keeps the list of separator and message rows while older chunks are added at the top. A chunk is
 * first measured against the present top row, then that row is dropped if the chunk ends on its
 * day, and last the new rows go in.
 */
#include "output/ConversationRows.h"

#include "output/ConversationOrder.h"

#include <iterator>

namespace trv {
namespace {

// Separator and message rows for messages in reading order.
std::vector<ConversationRows::Row> RowsOf(std::vector<MessageRow> messages) {
    std::vector<ConversationRows::Row> rows;
    // Enough for the worst case, a separator for every message.
    rows.reserve(messages.size() * 2);
    for (MessageRow& message : messages) {
        const QString day = DayOf(message.dateStr);
        if (rows.empty() || rows.back().day != day)
            rows.push_back({true, day, {}});
        rows.push_back({false, day, std::move(message)});
    }
    return rows;
}

} // namespace

ConversationRows::Change ConversationRows::plan(const std::vector<MessageRow>& older) const {
    Change change;
    // Without this return, the empty day below would match an undated top row and have its
    // separator removed.
    if (older.empty())
        return change;
    int days = 0;
    QString day;
    for (const MessageRow& message : older) {
        const QString next = DayOf(message.dateStr);
        if (days == 0 || next != day)
            ++days;
        day = next;
    }
    // day now holds the chunk's last day. Two messages of the 1st and one of the 2nd, put before a
    // top row of the 2nd, give 3 + 2 = 5 inserted and the old separator removed.
    change.removedTop = !rows_.empty() && rows_.front().day == day;
    change.inserted = int(older.size()) + days;
    return change;
}

void ConversationRows::putInFront(std::vector<MessageRow> older) {
    std::vector<Row> rows = RowsOf(std::move(older));
    rows_.insert(rows_.begin(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
}

ConversationRows::Change ConversationRows::prepend(std::vector<MessageRow> older) {
    // Planned first, while the old top row and the messages are both still in place.
    const Change change = plan(older);
    if (change.removedTop)
        dropTop();
    putInFront(std::move(older));
    return change;
}

} // namespace trv
