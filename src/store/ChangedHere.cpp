#include "store/ChangedHere.h"

#include "store/Connection.h"
#include "store/ContentKey.h"
#include "store/Statement.h"
#include "store/UDataBaseFun.h"

namespace trv {
namespace {

QString WithId(const QString& phoneId, const QString& contentKey) {
    return phoneId + QChar(0x1F) + contentKey;
}

} // namespace

void EnsureChangedHereTable(Connection& connection) {
    // A store without messages has no tables yet: PrepareTables makes it.
    const QStringList tables = TableNames(connection);
    if (tables.contains(QLatin1String("SmsTable")) &&
        !tables.contains(QLatin1String(CHANGED_HERE_TABLE)))
        connection.exec(QLatin1String(CREATE_CHANGED_HERE_TABLE));
}

void RememberChangedHere(Connection& connection, qint64 recId) {
    connection.exec(QLatin1String(CREATE_CHANGED_HERE_TABLE));
    Statement row = connection.prepare(QStringLiteral(
        "select idStr, address, dateOrgStr, typeTag, body from SmsTable where RecID = ?"));
    row.bind(1, recId);
    if (!row.step())
        return;
    const qint64 folder = row.isNull(3) ? NO_FOLDER : row.int64(3);
    Statement insert = connection.prepare(
        QStringLiteral("insert into ChangedHereTable (phoneId, contentKey) values (?, ?)"));
    insert.bind(1, row.text(0).trimmed());
    insert.bind(2, MessageContentKey(row.text(1), row.text(2), folder, row.text(4)));
    insert.run();
}

ChangedHere ChangedHere::Read(Connection& connection) {
    ChangedHere changed;
    if (!TableNames(connection).contains(QLatin1String(CHANGED_HERE_TABLE)))
        return changed;
    Statement rows =
        connection.prepare(QStringLiteral("select phoneId, contentKey from ChangedHereTable"));
    while (rows.step()) {
        const QString phoneId = rows.text(0);
        const QString key = rows.text(1);
        changed.keys_.insert(key);
        if (phoneId.isEmpty())
            changed.withoutId_.insert(key);
        else
            changed.withId_.insert(WithId(phoneId, key));
    }
    return changed;
}

bool ChangedHere::contains(const QString& phoneId, const QString& contentKey) const {
    if (!keys_.contains(contentKey))
        return false;
    const QString id = phoneId.trimmed();
    return id.isEmpty() || withoutId_.contains(contentKey) ||
           withId_.contains(WithId(id, contentKey));
}

} // namespace trv
