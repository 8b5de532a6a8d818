#pragma once

#include "store/MessageRow.h"

#include <QString>
#include <deque>
#include <vector>

namespace trv {

// The rows a conversation shows, oldest at the top: each message, and above
// the first message of each day a separator row for that day (undated
// messages share one "day" of their own, the empty one). Older messages are
// put in front a chunk at a time; a day that the older chunk continues keeps
// one separator, at its new top.
class ConversationRows {
public:
    struct Row {
        bool separator = false;
        QString day;        // "yyyy-MM-dd", empty for undated
        MessageRow message; // a message row's; empty in a separator
    };
    // What prepend() did, for a model to announce: first the top row was
    // taken away (the separator of a day the chunk continues), then
    // inserted rows were put in at the top.
    struct Change {
        bool removedTop = false;
        int inserted = 0;
    };

    // older: messages in reading order, all before the present ones.
    Change prepend(std::vector<MessageRow> older);
    // The steps of prepend, for a model that must announce each of them:
    // plan() says what prepend will do; dropTop() takes the top row away
    // when the plan says so; putInFront() then puts the rows in.
    Change plan(const std::vector<MessageRow>& older) const;
    void dropTop() { rows_.pop_front(); }
    void putInFront(std::vector<MessageRow> older);
    void clear() { rows_.clear(); }

    int count() const { return int(rows_.size()); }
    const Row& at(int row) const { return rows_.at(size_t(row)); }

private:
    std::deque<Row> rows_;
};

} // namespace trv
