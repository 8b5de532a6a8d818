#include "store/MessageRowWriter.h"

#include "store/ChangedHere.h"

namespace trv {
namespace {

// sql must take the new value as its first parameter and the RecID as its second.
void UpdateText(Connection& connection, const char* sql, qint64 recId, const QString& value) {
    Statement update = connection.prepare(QLatin1String(sql));
    update.bind(1, value);
    update.bind(2, recId);
    update.run();
}

} // namespace

void UpdateMessageBody(Connection& connection, qint64 recId, const QString& body) {
    // The phone keeps the text as it was: a later Add must not bring it back.
    RememberChangedHere(connection, recId);
    UpdateText(connection, "update SmsTable set body = ? where RecID = ?", recId, body);
}

void UpdateMessageDate(Connection& connection, qint64 recId, const QString& dateStr) {
    UpdateText(connection, "update SmsTable set dateStr = ? where RecID = ?", recId, dateStr);
}

void DeleteMessage(Connection& connection, qint64 recId) {
    RememberChangedHere(connection, recId);
    Statement remove = connection.prepare(QStringLiteral("delete from SmsTable where RecID = ?"));
    remove.bind(1, recId);
    remove.run();
}

} // namespace trv
