#pragma once

#include "output/ConversationHtml.h"

#include <QString>
#include <vector>

namespace trv {

class Connection;

// The forms a conversation is written in: an HTML page that holds its
// pictures, a PDF, or an HTML page with its pictures and attachments as
// files in a folder beside it ("<page>_files").
enum class ConversationForm { Html, Pdf, HtmlFolder };

// The messages of recIds as one conversation with person (as shown, "Name
// (number)" where a name is known): in the order of their dates, undated
// ones last, each sender named from the store's contact names, an MMS's
// attachments read from the store as they are written (the page keeps the
// connection). Raises StoreError.
ConversationPage ReadConversation(Connection& connection, std::vector<qint64> recIds,
                                  const QString& person);

// Writes that conversation to fileName as an HTML page or a PDF, whole or
// not at all (a failed page's folder files are removed again). Returns the
// path written; raises OutputError or StoreError.
QString ExportConversation(Connection& connection, std::vector<qint64> recIds,
                           const QString& person, const QString& fileName,
                           ConversationForm form = ConversationForm::Html);

} // namespace trv
