#pragma once

#include "store/Connection.h"

#include <QString>

// Changes to single SmsTable rows, addressed by RecID. No other column
// changes (ModifyTag keeps its value). Each raises StoreError on refusal.
namespace trv {

void UpdateMessageBody(Connection& connection, qint64 recId, const QString& body);
void UpdateMessageDate(Connection& connection, qint64 recId, const QString& dateStr);
void DeleteMessage(Connection& connection, qint64 recId);

} // namespace trv
