#pragma once

#include <iterator>

// What an MMS keeps beside its SmsTable row. The row holds the text parts
// joined, so lists, counts and search treat it as any message; these tables
// hold the rest, keyed by the row's RecID. Deleting the row deletes them,
// unless an undoable change set the message aside: then they stay until
// the change can no longer be undone (see MmsTables.h).
namespace trv {

inline constexpr char MMS_MESSAGES_TABLE[] = "MmsMessages";
inline constexpr char MMS_PARTS_TABLE[] = "MmsParts";
inline constexpr char MMS_ADDRESSES_TABLE[] = "MmsAddresses";
inline constexpr char MMS_SET_ASIDE_TABLE[] = "MmsSetAside";

// A part whose text the message's body shows (isTextPart, not the layout).
#define MMS_TEXT_PART "lower(substr(contentType, 1, 10)) = 'text/plain' and coalesce(seq, 0) <> -1"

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
    // The messages whose parts a delete keeps, for Undo to find them again.
    "create table if not exists MmsSetAside (RecID INTEGER PRIMARY KEY)",
    "create trigger if not exists MmsMessages_delete after delete on SmsTable "
    "when old.RecID not in (select RecID from MmsSetAside) begin "
    "delete from MmsParts where RecID = old.RecID; "
    "delete from MmsAddresses where RecID = old.RecID; "
    "delete from MmsMessages where RecID = old.RecID; end",
    // An edit of an MMS's text (and its undo and redo, which write the row
    // back) reaches its text part, so an export writes what the user sees.
    // With several text parts the first takes the whole text and the others
    // are emptied: the body stays the text parts joined. One with none
    // gains a text part after its others.
    "create trigger if not exists MmsParts_text after update of body on SmsTable "
    "when new.body is not old.body and new.RecID in (select RecID from MmsMessages) begin "
    "update MmsParts set text = case when PartID = (select PartID from MmsParts where RecID = "
    "new.RecID and " MMS_TEXT_PART " order by seq, PartID limit 1) then new.body else '' end "
    "where RecID = new.RecID and " MMS_TEXT_PART "; "
    "insert into MmsParts (RecID, seq, contentType, charset, text) select new.RecID, "
    "coalesce((select max(seq) from MmsParts where RecID = new.RecID), -1) + 1, 'text/plain', "
    "'106', new.body where coalesce(new.body, '') <> '' and not exists (select 1 from MmsParts "
    "where RecID = new.RecID and " MMS_TEXT_PART "); end",
};
inline constexpr int MMS_SCHEMA_COUNT = int(std::size(CREATE_MMS_TABLES));
#undef MMS_TEXT_PART

} // namespace trv
