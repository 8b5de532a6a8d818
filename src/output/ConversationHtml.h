#pragma once

#include "store/MessageRow.h"

#include <QString>
#include <functional>
#include <vector>

namespace trv {

// One conversation as a self-contained HTML page: the other person's
// messages (received, type 1) in bubbles on the left, the user's own on the
// right, a failed one marked, each with its time, a line for each new day,
// in the order given. Every text from the store is HTML-escaped, so a body
// holding markup shows as the text it is. UTF-8, no outside files.
struct ConversationPage {
    QString person; // as shown: "Name (number)" where a name is known
    std::vector<MessageRow> messages;
    // The caption of a message's sender, from its address.
    std::function<QString(const QString& address)> caption;
};

QByteArray ConversationHtml(const ConversationPage& page);

} // namespace trv
