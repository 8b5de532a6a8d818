#pragma once

#include "store/PhoneNumberKey.h"

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// Names of the people behind numbers, from a backup file or a contacts file,
// kept in a table of their own beside SmsTable (a load re-creates SmsTable;
// the names stay). A name is found by any spelling of its number: the keys
// are PhoneNumberKeys, worked out again from the stored address when the
// names are read, so a change of the default region re-keys them all.
namespace trv {

class Connection;

inline constexpr char CONTACT_TABLE[] = "ContactTable";
inline constexpr char CREATE_CONTACT_TABLE[] =
    "create table if not exists ContactTable (addressKey TEXT PRIMARY KEY, address TEXT, "
    "name TEXT)";

// Creates the table when the store has none.
void EnsureContactTable(Connection& connection);

// An address and the name it is given.
using NamedAddress = std::pair<QString, QString>;

// Stores (or renames) the names of the addresses, inside the caller's
// transaction; the table is made when missing.
void SaveContactNames(Connection& connection, const std::vector<NamedAddress>& names,
                      PhoneKeys& keys);

// The store's names, looked up by any spelling of a number.
class ContactNameBook {
public:
    ContactNameBook() = default; // knows no names
    // Every name of the store; none when the store has no such table. Of two
    // rows for one number, the later written wins.
    ContactNameBook(Connection& connection, PhoneKeys keys);

    bool isEmpty() const { return names_.isEmpty(); }
    qsizetype size() const { return names_.size(); }
    // The name of the address; empty when none is known.
    QString nameOf(const QString& address);
    // "Name (number)" where a name is known, else the address alone. A
    // group's address reads as its members, each by name or number:
    // "Ann, Bob, +447700900123".
    QString caption(const QString& address);
    // The keys the names are found by, for grouping the same numbers.
    PhoneKeys& keys() { return keys_; }

private:
    PhoneKeys keys_;
    QHash<QString, QString> names_; // PhoneNumberKey -> name
};

// The store's names under the default region.
ContactNameBook ReadContactNames(Connection& connection);

} // namespace trv
