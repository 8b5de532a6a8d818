#pragma once

#include <iterator>

// The two tables of a store. Columns keep the phone's names (a doubled
// underscore where the phone's name has one); "read" is a keyword and is
// always quoted. RecID counters start again at 1 after a re-creation.
namespace trv {

inline constexpr char SMS_TABLE[] = "SmsTable";
inline constexpr char SYNC_MAIN_TABLE[] = "SyncMainTable";

inline constexpr char CREATE_SMS_TABLE[] =
    "create table SmsTable (RecID INTEGER PRIMARY KEY AUTOINCREMENT, ModifyTag INTEGER, "
    "address TEXT, body TEXT, dateStr TEXT, dateOrgStr TEXT, error__code TEXT, idStr TEXT, "
    "locked TEXT, person TEXT, protocol TEXT, [read] TEXT, reply__path__present TEXT, "
    "seen TEXT, status TEXT, threadId TEXT, typeTag INTEGER)";

// The tree groups by conversation and the folders list by type. The
// conversation index also holds the address, so the tree's per-thread count
// and greatest address are read from the index alone. The others let a list
// of all messages, of a folder or of a conversation be read sorted by date,
// number or type a chunk at a time (each index ends in the RecID, which
// breaks ties). A store made by an earlier build gets the missing ones when
// it is opened writable.
inline constexpr const char* CREATE_SMS_INDEXES[] = {
    "create index if not exists SmsTable_threadId on SmsTable (threadId, address)",
    "create index if not exists SmsTable_typeTag on SmsTable (typeTag)",
    "create index if not exists SmsTable_dateStr on SmsTable (dateStr)",
    "create index if not exists SmsTable_address on SmsTable (address)",
    "create index if not exists SmsTable_typeTag_dateStr on SmsTable (typeTag, dateStr)",
    "create index if not exists SmsTable_typeTag_address on SmsTable (typeTag, address)",
    "create index if not exists SmsTable_threadId_dateStr on SmsTable (threadId, dateStr)",
    "create index if not exists SmsTable_threadId_typeTag on SmsTable (threadId, typeTag)",
};
inline constexpr int SMS_INDEX_COUNT = int(std::size(CREATE_SMS_INDEXES));

inline constexpr char CREATE_SYNC_MAIN_TABLE[] =
    "create table SyncMainTable (RecID INTEGER PRIMARY KEY AUTOINCREMENT, SmsTerId TEXT, "
    "ConTerId TEXT, TimeStr TEXT)";

} // namespace trv
