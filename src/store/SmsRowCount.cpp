/*
 * Counts the messages, asking sqlite_master first, as a count over a missing table would not
 * compile.
 */
#include "store/SmsRowCount.h"

#include "store/Connection.h"

namespace trv {

qint64 SmsRowCount(Connection& connection) {
    Statement exists = connection.prepare(QStringLiteral(
        "select 1 from sqlite_master where type = 'table' and name = 'SmsTable' collate nocase"));
    if (!exists.step())
        return 0;
    Statement count = connection.prepare(QStringLiteral("select count(*) from SmsTable"));
    // count(*) gives one row even when the table is empty.
    count.step();
    return count.int64(0);
}

} // namespace trv
