#pragma once

#include "store/ListCursor.h"
#include "store/MessageOrder.h"
#include "store/MessageRow.h"
#include "store/MessageScope.h"

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace trv {

class Store;

// The message list the browser, the editor, the exports and the report
// share: the RecIDs a filter chose, in RecID order or sorted by a column
// (through an index, see SortedListCursor), with the rows themselves
// read lazily a block at a time and only a few blocks kept. So a list of a
// million messages costs eight bytes a row plus a fixed cache.
//
// A scope lists its first rows at once and the rest as fetchMore() asks for
// them, so the first screen of a big folder, or of a keyword found in many
// messages, shows without waiting for the rest. A keyword found through the
// full-text index, or in one conversation, is listed whole at once.
// Used on the thread that owns the store's connection.
class MessageList {
public:
    static constexpr int BLOCK_ROWS = 64;
    static constexpr size_t MAX_BLOCKS = 8;
    // Rows open() lists at once: many screens, a few milliseconds.
    static constexpr int FIRST_ROWS = 2048;
    // Matches of a keyword open() waits for: a screen or two.
    static constexpr int FIRST_KEYWORD_ROWS = 64;
    // Rows of a sorted list open() lists at once: its index is wider than
    // the RecID order's, so a few screens, and the rest as the view asks.
    static constexpr int FIRST_SORTED_ROWS = 256;
    // Rows one fetchMore() lists by default.
    static constexpr int FETCH_ROWS = 65536;

    // Told before and after rows are appended to the list, for a model.
    struct AppendHooks {
        std::function<void(int first, int last)> before;
        std::function<void()> after;
    };

    explicit MessageList(Store& store);
    ~MessageList();
    void setAppendHooks(AppendHooks hooks) { hooks_ = std::move(hooks); }

    // Closes the list, then refills it from the store. On failure (store
    // closed, statement refused) the list stays closed and the error goes on.
    // A sorted keyword search lists its matches in the order of the scope's
    // index, every match at once as in RecID order.
    void open(const MessageScope& scope, MessageOrder order = {});
    void close();
    bool isOpen() const { return open_; }

    // More of the scope's rows remain to be listed.
    bool canFetchMore() const { return cursor_ != nullptr; }
    // Lists up to about maxRows more rows; returns how many. A keyword search
    // reads a bounded part of the store per call and may list none while
    // more remain. On a store error the rows read so far are listed, the
    // rest stays to fetch, and the error goes on.
    int fetchMore(int maxRows = FETCH_ROWS);
    // Lists every row left (a keyword search on two threads).
    void fetchAll();

    // The rows listed so far.
    int count() const { return int(ids_.size()); }
    qint64 recId(int row) const { return ids_.at(size_t(row)); }
    // The whole list; lists the rows not yet fetched first.
    const std::vector<qint64>& recIds();

    // The row at position row; a message deleted meanwhile by someone else
    // reads as an empty row with its RecID.
    const MessageRow& row(int row);

    // Write to the store first, then to the list.
    void setBody(int row, const QString& body);
    // In a list sorted by date the rest of the list is listed first: the
    // edited row must not be listed again where its new date sorts.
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
    void append(std::vector<qint64>& more);
    void finishFetch(std::vector<qint64>& more);
    Block& blockFor(int row);
    MessageRow* cached(int row);

    Store& store_;
    bool open_ = false;
    std::vector<qint64> ids_;
    MessageOrder order_;
    std::unique_ptr<ListCursor> cursor_; // set while rows remain
    AppendHooks hooks_;
    std::deque<Block> blocks_; // most recently used first
};

} // namespace trv
