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
        CountSchema(connection, "type = 'trigger' and name in ('MmsMessages_delete', "
                                "'MmsParts_text')") == 2 &&
        CountSchema(connection, "type = 'index' and name in ('MmsParts_RecID', "
                                "'MmsAddresses_RecID')") == 2)
        return;
    for (const char* sql : CREATE_MMS_TABLES)
        connection.exec(QLatin1String(sql));
}

void recreateMmsTables(Connection& connection) {
    connection.exec(QStringLiteral("drop table if exists MmsParts"));
    connection.exec(QStringLiteral("drop table if exists MmsAddresses"));
    connection.exec(QStringLiteral("drop table if exists MmsMessages"));
    for (const char* sql : CREATE_MMS_TABLES)
        connection.exec(QLatin1String(sql));
}

} // namespace trv
