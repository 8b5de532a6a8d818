#pragma once

#include "store/Connection.h"
#include "store/Store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Creating, opening and re-creating store files and their tables.
namespace trv {

// A path in the temporary folder where no file exists ("~SM<hex>.tmp").
QString MakeTempFileName();

// Makes an empty store at target under password: built at a temporary name
// and then copied, so target is never half-made and an existing target is
// never touched. False on any failure.
bool CreateDatabaseFile(const QString& target, const QByteArray& password);

// Removes the store file at path with its journal, log and log index.
void RemoveStoreFiles(const QString& path);

// Closes the store, then opens path. A missing file leaves the store closed
// and raises nothing; a file that cannot be opened raises StoreError. A file
// in SQLCipher 3's format (an old backup) is read as it is, never rewritten
// into today's format, unless role says it is the working store (see
// Store::Role).
void OpenDatabaseFile(Store& store, const QString& path, Store::Role role = Store::Role::Other);

// Opens the working store at dbFilePath, creating it first when missing, and
// migrating it once to today's format when earlier builds wrote it. Raises
// StoreError when it cannot be created or opened.
void OpenWorkingDatabase(Store& store, const QString& dbFilePath);

// The store's table names, SQLite's own tables excluded.
QStringList TableNames(Connection& connection);

// Whether SmsTable has every index the lists sort by (true when there is no
// SmsTable). A store made by an earlier build lacks some.
bool SmsIndexesComplete(Connection& connection);
// Adds one index of SmsTable that the store lacks, in a transaction of its
// own, and returns true; false when it has them all or has no SmsTable.
// Read from sqlite_master first, so a store that has them is not written.
// On a million messages each takes seconds: a worker adds them.
bool CreateMissingSmsIndex(Connection& connection);
// Adds every one the store lacks, one transaction each.
void EnsureSmsIndexes(Connection& connection);

// Drops and re-creates both tables empty (counters back to 1) and writes the
// one SyncMainTable row; the search index is made afresh, empty and deferred
// (a load follows, and the index is built after it). Runs inside whatever
// transaction the caller holds.
void PrepareTables(Connection& connection);

// Drops the table when it is listed (names compared without regard to case)
// and runs the create statement.
void RecreateTable(Connection& connection, const QString& tableName, const QString& createSql,
                   const QStringList& tableNames);

// The SyncMainTable row: empty ids and the local time now in epoch ms.
void InsertSyncMainRow(Connection& connection);

// Sets one column of SyncMainTable row 1. The column must be one of the
// table's own columns; the value is bound. False when no store is given.
bool UpdateSyncMainField(Connection* connection, const QString& column, const QString& value);

} // namespace trv
