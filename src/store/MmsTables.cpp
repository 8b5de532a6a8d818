#include "store/MmsTables.h"

#include "store/MmsSchema.h"

namespace trv {
namespace {

qint64 CountSchema(Connection& connection, const char* where) {
    Statement query = connection.prepare(
        QStringLiteral("select count(*) from sqlite_master where ") + QLatin1String(where));
    return query.step() ? query.int64(0) : 0;
}

} // namespace

bool hasMmsTables(Connection& connection) {
    return CountSchema(connection, "type = 'table' and name in ('MmsMessages', 'MmsParts', "
                                   "'MmsAddresses')") == 3;
}

void ensureMmsTables(Connection& connection) {
    if (CountSchema(connection, "type = 'table' and name = 'SmsTable'") == 0)
        return;
    if (hasMmsTables(connection) &&
        CountSchema(connection, "type = 'table' and name = 'MmsSetAside'") == 1 &&
        CountSchema(connection, "type = 'trigger' and name in ('MmsMessages_delete', "
                                "'MmsParts_text')") == 2 &&
        CountSchema(connection, "type = 'index' and name in ('MmsParts_RecID', "
                                "'MmsAddresses_RecID')") == 2)
        return;
    // An earlier delete trigger knew nothing of messages set aside.
    if (CountSchema(connection, "type = 'table' and name = 'MmsSetAside'") == 0)
        connection.exec(QStringLiteral("drop trigger if exists MmsMessages_delete"));
    for (const char* sql : CREATE_MMS_TABLES)
        connection.exec(QLatin1String(sql));
}

void recreateMmsTables(Connection& connection) {
    connection.exec(QStringLiteral("drop table if exists MmsParts"));
    connection.exec(QStringLiteral("drop table if exists MmsAddresses"));
    connection.exec(QStringLiteral("drop table if exists MmsMessages"));
    connection.exec(QStringLiteral("drop table if exists MmsSetAside"));
    for (const char* sql : CREATE_MMS_TABLES)
        connection.exec(QLatin1String(sql));
}

QString smsOnlyCondition(Connection& connection) {
    return hasMmsTables(connection) ? QStringLiteral("RecID not in (select RecID from MmsMessages)")
                                    : QStringLiteral("1");
}

qint64 mmsCount(Connection& connection) {
    if (!hasMmsTables(connection))
        return 0;
    Statement count = connection.prepare(QStringLiteral(
        "select count(*) from SmsTable where RecID in (select RecID from MmsMessages)"));
    return count.step() ? count.int64(0) : 0;
}

void setMmsAside(Connection& connection, const std::vector<qint64>& recIds) {
    if (CountSchema(connection, "type = 'table' and name = 'MmsSetAside'") == 0)
        return;
    Statement aside = connection.prepare(
        QStringLiteral("insert or ignore into MmsSetAside (RecID) select RecID from MmsMessages "
                       "where RecID = ?"));
    for (qint64 recId : recIds) {
        aside.reset();
        aside.bind(1, recId);
        aside.run();
    }
}

void purgeMmsSetAside(Connection& connection) {
    if (connection.readOnly() ||
        CountSchema(connection, "type = 'table' and name = 'MmsSetAside'") == 0)
        return;
    Statement any = connection.prepare(QStringLiteral("select 1 from MmsSetAside limit 1"));
    if (!any.step())
        return;
    any.reset();
    Transaction transaction(connection);
    static const char* const gone[] = {"MmsParts", "MmsAddresses", "MmsMessages"};
    for (const char* table : gone)
        connection.exec(QStringLiteral("delete from %1 where RecID in (select RecID from "
                                       "MmsSetAside where RecID not in (select RecID from "
                                       "SmsTable))")
                            .arg(QLatin1String(table)));
    connection.exec(QStringLiteral("delete from MmsSetAside"));
    transaction.commit();
}

} // namespace trv
