#pragma once

#include "store/Connection.h"

// Message counts per conversation address and per folder, kept beside
// SmsTable by triggers in the same transaction as every insert, delete and
// change of a message. The tree then reads a few hundred rows instead of
// every message, which keeps it quick on a busy machine.
namespace trv {

// The counts as the tree reads them, with the same columns and order as the
// statements that count the messages themselves.
inline constexpr char STORED_CONTACT_COUNT_SQL[] =
    "select MAX(address) as ADress,sum(num) as num,threadId from SmsThreadCounts "
    "group by threadId";
inline constexpr char STORED_FOLDER_COUNT_SQL[] =
    "select typeTag,sum(num) as num from SmsFolderCounts group by typeTag";

// The count tables and their triggers are all there. A store written by a
// build that re-created SmsTable without them has tables but no triggers:
// its counts are not to be trusted.
bool HasStoredCounts(Connection& connection);

// Makes the count tables and triggers, filled from SmsTable, when any of
// them is missing; nothing without SmsTable. One transaction.
void EnsureStoredCounts(Connection& connection);

// Drops the count tables and makes them anew, empty, with their triggers,
// for an SmsTable just re-created. Runs in the caller's transaction.
void RecreateStoredCounts(Connection& connection);

} // namespace trv
