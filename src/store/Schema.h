#pragma once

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
// and greatest address are read from the index alone.
inline constexpr const char* CREATE_SMS_INDEXES[] = {
    "create index SmsTable_threadId on SmsTable (threadId, address)",
    "create index SmsTable_typeTag on SmsTable (typeTag)",
};

inline constexpr char CREATE_SYNC_MAIN_TABLE[] =
    "create table SyncMainTable (RecID INTEGER PRIMARY KEY AUTOINCREMENT, SmsTerId TEXT, "
    "ConTerId TEXT, TimeStr TEXT)";

} // namespace trv
