#include "store/UDataBaseFun.h"

#include "app/DateText.h"
#include "store/ChangedHere.h"
#include "store/MmsTables.h"
#include "store/Schema.h"
#include "store/SearchIndex.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoreText.h"
#include "store/StoredCounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace trv {
namespace {

// Makes an identifier fit for statement text, where binding is not possible. Inner quotes are
// doubled: a"b becomes "a""b".
QString Quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

// The empty suffix stands for the store itself. The side files go too, since a leftover journal or
// log could be taken for that of a later store at the same path.
void RemoveStoreFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

QString MakeTempFileName() {
    const QDir temp(QDir::tempPath());
    for (;;) {
        // The upper-casing covers the whole name, extension included: 0x1a2b gives ~SM1A2B.TMP.
        const QString name = QStringLiteral("~SM%1.tmp")
                                 .arg(QRandomGenerator::global()->generate(), 0, 16)
                                 .toUpper();
        const QString path = temp.filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

namespace {

// Empty when the store was made at target, else why it was not.
QString MakeDatabaseFile(const QString& target, const QByteArray& password) {
    if (QFileInfo::exists(target))
        return StoreText::tr("Cannot create the store \"%1\": a file of that name exists.")
            .arg(target);
    const QString temp = MakeTempFileName();
    QString failure;
    try {
        Connection::Open(temp, password, Connection::Mode::Create).reset();
        QFile copy(temp);
        if (!copy.copy(target))
            failure =
                StoreText::tr("Cannot create the store \"%1\": %2").arg(target, copy.errorString());
    } catch (const StoreError& error) {
        failure = error.message();
    }
    RemoveStoreFiles(temp);
    return failure;
}

} // namespace

bool CreateDatabaseFile(const QString& target, const QByteArray& password) {
    return MakeDatabaseFile(target, password).isEmpty();
}

void OpenDatabaseFile(Store& store, const QString& path, Store::Role role) {
    store.close();
    if (!QFileInfo(path).isFile())
        return;
    store.open(path, role);
}

void OpenWorkingDatabase(Store& store, const QString& dbFilePath) {
    store.close();
    if (!QFileInfo::exists(dbFilePath)) {
        // The new store is made under the key that store holds, the same one the open below relies
        // on.
        if (const QString failure = MakeDatabaseFile(dbFilePath, store.key()); !failure.isEmpty())
            throw StoreError(failure);
    }
    store.open(dbFilePath, Store::Role::Working);
}

QStringList TableNames(Connection& connection) {
    // In LIKE an underscore matches any character, so it is escaped to exclude just the names that
    // begin with "sqlite_".
    QStringList names;
    // The full-text index's virtual and shadow tables are not listed.
    Statement query = connection.prepare(QStringLiteral(
        "SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' AND "
        "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (query.step())
        names << query.text(0);
    return names;
}

namespace {

// The names of SmsTable's indexes; empty when there is no SmsTable.
QStringList IndexNames(Connection& connection, bool* table = nullptr) {
    Statement query = connection.prepare(QStringLiteral(
        "select name, type from sqlite_master where tbl_name = 'SmsTable' collate nocase"));
    QStringList names;
    if (table)
        *table = false;
    while (query.step()) {
        if (query.text(1) == QLatin1String("table")) {
            if (table)
                *table = true;
        } else {
            names << query.text(0);
        }
    }
    return names;
}

// "create index if not exists NAME on ..."
QString IndexName(const char* create) {
    return QString::fromLatin1(create).section(QLatin1Char(' '), 5, 5);
}

// How many of the wanted indexes the store has, and whether it has SmsTable.
std::pair<int, bool> PresentIndexes(Connection& connection) {
    bool table = false;
    const QStringList names = IndexNames(connection, &table);
    int present = 0;
    for (const char* create : CREATE_SMS_INDEXES) {
        if (names.contains(IndexName(create)))
            ++present;
    }
    return {present, table};
}

} // namespace

bool SmsIndexesComplete(Connection& connection) {
    const auto [present, table] = PresentIndexes(connection);
    return !table || present == SMS_INDEX_COUNT;
}

bool CreateMissingSmsIndex(Connection& connection) {
    bool table = false;
    const QStringList names = IndexNames(connection, &table);
    if (!table)
        return false;
    for (const char* create : CREATE_SMS_INDEXES) {
        if (names.contains(IndexName(create)))
            continue;
        Transaction transaction(connection);
        connection.exec(QLatin1String(create));
        transaction.commit();
        return true;
    }
    return false;
}

void EnsureSmsIndexes(Connection& connection) {
    while (CreateMissingSmsIndex(connection)) {
    }
}

void PrepareTables(Connection& connection) {
    // One list serves both tables; it is read before either is dropped.
    const QStringList names = TableNames(connection);
    RecreateTable(connection, QLatin1String(SYNC_MAIN_TABLE), QLatin1String(CREATE_SYNC_MAIN_TABLE),
                  names);
    InsertSyncMainRow(connection);
    RecreateTable(connection, QLatin1String(SMS_TABLE), QLatin1String(CREATE_SMS_TABLE), names);
    for (const char* index : CREATE_SMS_INDEXES)
        connection.exec(QLatin1String(index));
    RecreateStoredCounts(connection);
    // New messages: nothing edited or deleted here is remembered any more.
    RecreateTable(connection, QLatin1String(CHANGED_HERE_TABLE),
                  QLatin1String(CREATE_CHANGED_HERE_TABLE), names);
    recreateMmsTables(connection);
    // A load follows: the search index is built after its commit.
    RecreateSearchIndex(connection);
}

void RecreateTable(Connection& connection, const QString& tableName, const QString& createSql,
                   const QStringList& tableNames) {
    // The drop uses the name as the store spells it. SQLite ignores case in table names, so at
    // most one entry can match and the loop may stop there.
    for (const QString& listed : tableNames) {
        if (listed.compare(tableName, Qt::CaseInsensitive) == 0) {
            connection.exec(QStringLiteral("drop table %1").arg(Quoted(listed)));
            break;
        }
    }
    connection.exec(createSql);
}

void InsertSyncMainRow(Connection& connection) {
    Statement insert = connection.prepare(QStringLiteral(
        "insert into SyncMainTable (SmsTerId, ConTerId, TimeStr) values ('', '', ?)"));
    insert.bind(1, DateTimeToMillisText(NowDateTimeValue()));
    insert.run();
}

bool UpdateSyncMainField(Connection* connection, const QString& column, const QString& value) {
    if (!connection)
        return false;
    // The column name goes into the statement's text, so it must be one of
    // the table's own columns, spelled as the table spells it.
    QString knownColumn;
    Statement columns = connection->prepare(QStringLiteral("PRAGMA table_info(SyncMainTable)"));
    while (columns.step()) {
        if (columns.text(1).compare(column, Qt::CaseInsensitive) == 0)
            knownColumn = columns.text(1);
    }
    if (knownColumn.isEmpty())
        throw StoreError(StoreText::tr("SyncMainTable has no column \"%1\".").arg(column));
    Statement update = connection->prepare(
        QStringLiteral("update SyncMainTable set %1 = ? where RecID = 1").arg(Quoted(knownColumn)));
    update.bind(1, value);
    update.run();
    return true;
}

} // namespace trv
