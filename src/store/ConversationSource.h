#pragma once

#include "store/MessageRow.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace trv {

class Connection;
class PhoneKeys;

// One person's conversation read from the store a chunk at a time, from the
// newest message backwards, so a conversation of any length opens after one
// chunk. The person's threads (one per spelling of the number, see
// store/PersonThreads.h) are each read through the (threadId, dateStr) index
// and merged into the reading order of ReadingOrder.h: dated messages
// by date, undated ones after them, RecID breaking ties.
//
// Only the columns a conversation shows are read (RecID, address, body,
// dateStr, threadId, typeTag). Nothing is held open between chunks, so the
// connection is free for other statements. Used on the connection's thread;
// the connection must outlive the source.
class ConversationSource {
public:
    ConversationSource(Connection& connection, QStringList threadIds);
    ~ConversationSource();
    ConversationSource(const ConversationSource&) = delete;
    ConversationSource& operator=(const ConversationSource&) = delete;

    // The conversation of the person with this number, across the threads
    // of every spelling of it.
    static std::unique_ptr<ConversationSource> OfPerson(Connection& connection,
                                                        const QString& number, PhoneKeys& keys);

    // Up to count messages older than every one read so far, in reading
    // order (oldest first); empty once the oldest was read. Raises
    // StoreError when the store rejects a statement.
    std::vector<MessageRow> readOlder(int count);
    // Every message was read.
    bool atStart() const;

private:
    class PartCursor;
    Connection& connection_;
    std::vector<std::unique_ptr<PartCursor>> parts_;
};

} // namespace trv
