#pragma once

// The order a message list is shown in. RecID order (the order the messages
// were loaded) is the default; the others sort by one column, equal values
// in RecID order, and descending is the exact reverse of ascending.
namespace trv {

struct MessageOrder {
    enum class Column {
        RecId,
        Date,   // dateStr: "yyyy-MM-dd hh:mm:ss" sorts as it reads
        Number, // address
        Status, // typeTag: received, sent, drafts, outbox, failed, queued
    };
    Column column = Column::RecId;
    bool descending = false;

    bool sorted() const { return column != Column::RecId; }
    bool operator==(const MessageOrder&) const = default;

    // The order after a click on a column's header: another column sorts
    // ascending, the sorted column turns descending, and a third click
    // goes back to RecID order.
    MessageOrder clicked(Column clickedColumn) const {
        if (clickedColumn == Column::RecId)
            return {};
        if (clickedColumn != column)
            return {clickedColumn, false};
        if (!descending)
            return {column, true};
        return {};
    }
};

} // namespace trv
