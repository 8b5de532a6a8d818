#pragma once

#include "store/MessageRow.h"
#include "store/ReadingOrder.h"

#include <QString>
#include <optional>
#include <vector>

// How a conversation reads, shared by its HTML page and the window's view:
// which side a message sits on, what mark it carries, and the order of the
// messages of one person's threads (store/ReadingOrder.h).
namespace trv {

// The other person's messages (received, type 1, or of no type) sit on one
// side; everything the user wrote (sent 2, draft 3, outbox 4, failed 5,
// queued 6) on the other.
enum class ConversationSide { Theirs, Own };
// A draft was never sent; a failed message did not go.
enum class ConversationMark { None, Draft, NotSent };

ConversationSide SideOf(std::optional<qint32> typeTag);
ConversationMark MarkOf(std::optional<qint32> typeTag);
// "Draft", "Not sent", or empty, translated.
QString MarkText(ConversationMark mark);

// The store keeps dates as "yyyy-MM-dd hh:mm:ss" text, which sorts as it
// reads. The day ("yyyy-MM-dd") and the time ("hh:mm") of such a text;
// empty for an undated message.
inline QString DayOf(const QString& dateStr) {
    return dateStr.left(10);
}
inline QString TimeOf(const QString& dateStr) {
    return dateStr.mid(11, 5);
}

} // namespace trv
