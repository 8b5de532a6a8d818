#pragma once

#include <QString>
#include <vector>

namespace trv {

class Connection;

// Writes the messages of recIds as one conversation with person (as shown,
// "Name (number)" where a name is known) to an HTML page at fileName, in
// the order of their dates, each sender named from the store's contact
// names. Written whole or not at all. Returns the path written; raises
// OutputError or StoreError.
QString ExportConversationHtml(Connection& connection, std::vector<qint64> recIds,
                               const QString& person, const QString& fileName);

} // namespace trv
