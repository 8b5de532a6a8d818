#pragma once

#include "store/MessageRow.h"
#include "store/MmsMessage.h"

#include <QString>
#include <functional>
#include <vector>

class QIODevice;

namespace trv {

// One conversation as an HTML page: the other person's
// messages (received, type 1) in bubbles on the left, the user's own on the
// right, a failed one marked, each with its time, a line for each new day,
// in the order given. Every text from the store is HTML-escaped, so a body
// holding markup shows as the text it is. An MMS's pictures show in its
// bubble, its other attachments as chips with their names and sizes. UTF-8.
struct ConversationPage {
    QString person; // as shown: "Name (number)" where a name is known
    std::vector<MessageRow> messages;
    // The caption of a message's sender, from its address.
    std::function<QString(const QString& address)> caption;
    // An MMS's attachments (its parts but the text and the layout), in
    // their order, without their bytes; none for an SMS or when unset.
    std::function<std::vector<MmsPart>(qint64 recId)> attachments;
    // Writes a part's bytes to the device, a chunk at a time.
    std::function<void(qint64 partId, QIODevice& out)> copyPart;
};

class PageFolder;

// Writes the page to out. Without a folder the pictures are data URLs in
// the page (one file that holds everything); with one they are files in it,
// linked from the page, and so are the other attachments. Raises
// OutputError when a file cannot be written.
void WriteConversationHtml(const ConversationPage& page, QIODevice& out,
                           PageFolder* folder = nullptr);
// The page whole, its pictures as data URLs.
QByteArray ConversationHtml(const ConversationPage& page);

} // namespace trv
