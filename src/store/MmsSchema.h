#pragma once

#include <iterator>

// What an MMS keeps beside its SmsTable row. The row holds the text parts
// joined, so lists, counts and search treat it as any message; these tables
// hold the rest, keyed by the row's RecID. Deleting the row deletes them.
namespace trv {

inline constexpr char MMS_MESSAGES_TABLE[] = "MmsMessages";
inline constexpr char MMS_PARTS_TABLE[] = "MmsParts";
inline constexpr char MMS_ADDRESSES_TABLE[] = "MmsAddresses";

inline constexpr const char* CREATE_MMS_TABLES[] = {
    // One row per MMS: marks the SmsTable row as one, with the phone's
    // message id and the header values a backup restores from.
    "create table if not exists MmsMessages (RecID INTEGER PRIMARY KEY, mId TEXT, subject TEXT, "
    "messageType TEXT, unreadableParts INTEGER NOT NULL DEFAULT 0)",
    // The parts in their order: text parts keep their text, the others
    // their bytes (size is the byte count; unreadable: the bytes could not
    // be read, and the part is kept empty under its name).
    "create table if not exists MmsParts (PartID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "RecID INTEGER NOT NULL, seq INTEGER, contentType TEXT, name TEXT, fileName TEXT, "
    "charset TEXT, contentId TEXT, contentLocation TEXT, text TEXT, data BLOB, "
    "size INTEGER NOT NULL DEFAULT 0, unreadable INTEGER NOT NULL DEFAULT 0)",
    "create index if not exists MmsParts_RecID on MmsParts (RecID, seq)",
    // The addresses with their roles: 137 from, 151 to, 130 cc, 129 bcc.
    "create table if not exists MmsAddresses (RecID INTEGER NOT NULL, address TEXT, "
    "role INTEGER NOT NULL)",
    "create index if not exists MmsAddresses_RecID on MmsAddresses (RecID)",
    "create trigger if not exists MmsMessages_delete after delete on SmsTable begin "
    "delete from MmsParts where RecID = old.RecID; "
    "delete from MmsAddresses where RecID = old.RecID; "
    "delete from MmsMessages where RecID = old.RecID; end",
};
inline constexpr int MMS_SCHEMA_COUNT = int(std::size(CREATE_MMS_TABLES));

} // namespace trv
