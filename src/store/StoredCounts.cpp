/*
 * Keeps message counts per thread and address, and per type tag, current through SQLite triggers
 * on SmsTable. The set is valid only as a whole: if any table or trigger is missing, all are
 * dropped, made again and filled from SmsTable in one transaction. For a newly made SmsTable they
 * are rebuilt without filling, inside the caller's transaction.
 */
#include "store/StoredCounts.h"

#include <QStringList>

namespace trv {
namespace {

// threadId, address and typeTag may be NULL, so the keys are compared with
// IS and have plain indexes rather than primary keys.
constexpr const char* CREATE_TABLES[] = {
    "create table SmsThreadCounts (threadId TEXT, address TEXT, num INTEGER NOT NULL)",
    "create index SmsThreadCounts_key on SmsThreadCounts (threadId, address)",
    "create table SmsFolderCounts (typeTag INTEGER, num INTEGER NOT NULL)",
    "create index SmsFolderCounts_key on SmsFolderCounts (typeTag)",
};

// The statements that count a message (new) in or (old) out.
QString CountIn(const char* row) {
    // Makes sure a row exists with count 0, then adds one, so a first message and a later one take
    // the same path: the first of a thread goes 0 to 1, the next 1 to 2. The single arg call
    // replaces every %1 with the row name. Comparing with "is" lets NULL match NULL; with "=" each
    // such message would add another row.
    return QStringLiteral(
               "insert into SmsThreadCounts (threadId, address, num) select %1.threadId, "
               "%1.address, 0 where not exists (select 1 from SmsThreadCounts where threadId is "
               "%1.threadId and address is %1.address); "
               "update SmsThreadCounts set num = num + 1 where threadId is %1.threadId and "
               "address is %1.address; "
               "insert into SmsFolderCounts (typeTag, num) select %1.typeTag, 0 where not exists "
               "(select 1 from SmsFolderCounts where typeTag is %1.typeTag); "
               "update SmsFolderCounts set num = num + 1 where typeTag is %1.typeTag; ")
        .arg(QLatin1String(row));
}

// Rows that reach 0 are deleted, so an emptied thread or folder disappears here just as it does
// from a "group by" over the messages.
QString CountOut(const char* row) {
    return QStringLiteral(
               "update SmsThreadCounts set num = num - 1 where threadId is %1.threadId and "
               "address is %1.address; "
               "delete from SmsThreadCounts where num <= 0 and threadId is %1.threadId and "
               "address is %1.address; "
               "update SmsFolderCounts set num = num - 1 where typeTag is %1.typeTag; "
               "delete from SmsFolderCounts where num <= 0 and typeTag is %1.typeTag; ")
        .arg(QLatin1String(row));
}

constexpr const char* TRIGGER_NAMES[] = {"SmsCounts_insert", "SmsCounts_delete",
                                         "SmsCounts_update"};

// A change counts the old row out and the new one in: a message going from type tag 1 to 2 lowers
// the first count and raises the second. The "when" clause skips updates that write the same
// values again. SmsTable must exist before these statements run.
QStringList CreateTriggers() {
    return {
        QStringLiteral("create trigger SmsCounts_insert after insert on SmsTable begin ") +
            CountIn("new") + QStringLiteral("end"),
        QStringLiteral("create trigger SmsCounts_delete after delete on SmsTable begin ") +
            CountOut("old") + QStringLiteral("end"),
        QStringLiteral("create trigger SmsCounts_update after update of threadId, address, "
                       "typeTag on SmsTable when old.threadId is not new.threadId or old.address "
                       "is not new.address or old.typeTag is not new.typeTag begin ") +
            CountOut("old") + CountIn("new") + QStringLiteral("end"),
    };
}

// The condition is pasted into the statement as it is, so pass only fixed text, never input.
qint64 CountSchemaObjects(Connection& connection, const QString& where) {
    Statement query =
        connection.prepare(QStringLiteral("select count(*) from sqlite_master where ") + where);
    return query.step() ? query.int64(0) : 0;
}

bool HasSmsTable(Connection& connection) {
    return CountSchemaObjects(connection, QStringLiteral("type = 'table' and name = 'SmsTable'")) ==
           1;
}

// The triggers are dropped by name because SmsTable, which they belong to, may stay in place;
// creating them again would otherwise fail on the existing names.
void DropAndCreate(Connection& connection) {
    for (const char* trigger : TRIGGER_NAMES)
        connection.exec(QStringLiteral("drop trigger if exists ") + QLatin1String(trigger));
    connection.exec(QStringLiteral("drop table if exists SmsThreadCounts"));
    connection.exec(QStringLiteral("drop table if exists SmsFolderCounts"));
    for (const char* sql : CREATE_TABLES)
        connection.exec(QLatin1String(sql));
    for (const QString& sql : CreateTriggers())
        connection.exec(sql);
}

} // namespace

// Five is two tables plus three triggers. SQLite drops a table's triggers along with it, so after
// SmsTable alone is re-created this finds 2 and reports false. Adding a table or trigger means
// changing both the names and the number.
bool HasStoredCounts(Connection& connection) {
    return CountSchemaObjects(
               connection,
               QStringLiteral("(type = 'table' and name in ('SmsThreadCounts', 'SmsFolderCounts')) "
                              "or (type = 'trigger' and tbl_name = 'SmsTable' and name in "
                              "('SmsCounts_insert', 'SmsCounts_delete', 'SmsCounts_update'))")) ==
           5;
}

void EnsureStoredCounts(Connection& connection) {
    if (HasStoredCounts(connection) || !HasSmsTable(connection))
        return;
    Transaction transaction(connection);
    DropAndCreate(connection);
    // The triggers already exist here but do not fire, since they watch SmsTable and this writes
    // only the count tables. Filling inside the transaction keeps other connections from seeing
    // empty counts.
    connection.exec(QStringLiteral(
        "insert into SmsThreadCounts (threadId, address, num) "
        "select threadId, address, count(*) from SmsTable group by threadId, address"));
    connection.exec(QStringLiteral("insert into SmsFolderCounts (typeTag, num) "
                                   "select typeTag, count(*) from SmsTable group by typeTag"));
    transaction.commit();
}

// Nothing is filled in, so the counts are right only if SmsTable is empty at this point.
void RecreateStoredCounts(Connection& connection) {
    DropAndCreate(connection);
}

} // namespace trv
