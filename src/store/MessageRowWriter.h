#pragma once

#include "store/Connection.h"

#include <QString>

// Changes to single SmsTable rows, addressed by RecID. No other column
// changes (ModifyTag keeps its value). Each raises StoreError on refusal.
// A body edit and a delete first remember the row's phone identity
// (ChangedHere); a date edit leaves the identity (the phone's date) as it is.
namespace trv {

void UpdateMessageBody(Connection& connection, qint64 recId, const QString& body);
void UpdateMessageDate(Connection& connection, qint64 recId, const QString& dateStr);
void DeleteMessage(Connection& connection, qint64 recId);

} // namespace trv
