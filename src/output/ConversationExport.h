#pragma once

#include "output/ConversationHtml.h"

#include <QString>
#include <vector>

namespace trv {

class Connection;

// The forms a conversation is written in.
enum class ConversationForm { Html, Pdf };

// The messages of recIds as one conversation with person (as shown, "Name
// (number)" where a name is known): in the order of their dates, undated
// ones last, each sender named from the store's contact names. Raises
// StoreError.
ConversationPage ReadConversation(Connection& connection, std::vector<qint64> recIds,
                                  const QString& person);

// Writes that conversation to fileName as an HTML page or a PDF, whole or
// not at all. Returns the path written; raises OutputError or StoreError.
QString ExportConversation(Connection& connection, std::vector<qint64> recIds,
                           const QString& person, const QString& fileName,
                           ConversationForm form = ConversationForm::Html);

} // namespace trv
