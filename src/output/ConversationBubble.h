#pragma once

#include "output/ConversationHtml.h"
#include "store/MessageRow.h"

#include <QString>

namespace trv {

// What every form of a conversation shows of one message: the side, the
// mark and the small line under the text. Shared so the page and the PDF
// never disagree on which side a message sits.
struct BubbleLook {
    bool own = false;    // the user's (sent, outbox, queued, draft, failed): right
    bool failed = false; // marked "Not sent"
    QString mark;        // "Not sent", "Draft" or empty
    QString meta;        // the time, after the sender's caption on received ones
};

BubbleLook LookOf(const ConversationPage& page, const MessageRow& message);

// The day a message belongs to ("yyyy-MM-dd"; empty when undated), and its
// caption on a day line.
QString DayOf(const MessageRow& message);
QString DayCaption(const QString& day);

} // namespace trv
