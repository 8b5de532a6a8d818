#pragma once

#include <QHash>
#include <QString>

// Names of the people behind numbers, as a backup file carried them, kept in
// a table of their own beside SmsTable (a load re-creates SmsTable; the names
// stay). Keyed by AddressKey, so every spelling of a number finds its name.
namespace trv {

class Connection;

inline constexpr char CONTACT_TABLE[] = "ContactTable";
inline constexpr char CREATE_CONTACT_TABLE[] =
    "create table if not exists ContactTable (addressKey TEXT PRIMARY KEY, address TEXT, "
    "name TEXT)";

// Creates the table when the store has none.
void EnsureContactTable(Connection& connection);

// Stores (or renames) the name of an address.
void SaveContactName(Connection& connection, const QString& address, const QString& name);

// Every known name by address key; empty when the store has no such table.
QHash<QString, QString> ReadContactNames(Connection& connection);

// A contact node's caption: "Name (number)" where a name is known, else the
// address alone.
QString ContactCaption(const QString& address, const QHash<QString, QString>& names);

} // namespace trv
