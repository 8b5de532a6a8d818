#pragma once

#include "store/MessageRow.h"
#include "store/TreeNodeData.h"

#include <QString>
#include <deque>
#include <vector>

namespace trv {

class Store;

// The message list the browser, the editor, the exports and the report
// share: the RecIDs a filter chose, in the store's order, with the rows
// themselves read lazily a block at a time and only a few blocks kept. So a
// list of a million messages costs eight bytes a row plus a fixed cache.
// Used on the thread that owns the store's connection.
class MessageList {
public:
    static constexpr int BLOCK_ROWS = 64;
    static constexpr size_t MAX_BLOCKS = 8;

    explicit MessageList(Store& store) : store_(store) {}

    // Closes the list, then refills it from the store. On failure (store
    // closed, statement refused) the list stays closed and the error goes on.
    void open(const TreeNodeData* node, const QString& keyword);
    void close();
    bool isOpen() const { return open_; }

    int count() const { return int(ids_.size()); }
    qint64 recId(int row) const { return ids_.at(size_t(row)); }
    const std::vector<qint64>& recIds() const { return ids_; }

    // The row at position row; a message deleted meanwhile by someone else
    // reads as an empty row with its RecID.
    const MessageRow& row(int row);

    // Write to the store first, then to the list.
    void setBody(int row, const QString& body);
    void setDateStr(int row, const QString& dateStr);
    void remove(int row);
    // The two halves of remove, for a model that must announce the removal
    // between them: the store first, then the list.
    void removeFromStore(int row);
    void forget(int row);

    // Bytes held for the listed rows (ids and cached rows), for the benchmark.
    size_t memoryBytes() const;

private:
    struct Block {
        int first = 0;
        std::vector<MessageRow> rows;
    };
    Block& blockFor(int row);
    MessageRow* cached(int row);

    Store& store_;
    bool open_ = false;
    std::vector<qint64> ids_;
    std::deque<Block> blocks_; // most recently used first
};

} // namespace trv
