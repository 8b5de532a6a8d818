#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// How two spellings of one party are told to be the same: "+1 (555) 010-0100"
// and "15550100100" name one number. Used to group imported messages into
// the store's conversations, to find duplicates and to look up contact names.
//
// A group message names several parties in one address. The store spells
// such a list with "~" between the members ("+15550400~+15550500"), as MMS
// recipients are stored and as the phone's document carries them; backups
// of some exporters write the members separated by spaces instead. Every
// route that stores an address goes through StoredAddress, and every route
// that compares addresses through AddressKey, so one group is one
// conversation and one message is one row whatever file it came from.
namespace trv {

// The separator of a group's members in one address ("a~b").
inline constexpr QChar GROUP_SEPARATOR = u'~';

// The parties an address names: the members of a "~" list, or of a list
// separated by spaces in which every word holds at least seven digits
// ("+15550400 +15550500"); otherwise the address alone ("+1 555 010 0100" is
// one number written with spaces). Members are trimmed; empty ones dropped.
QStringList AddressMembers(QStringView address);

// The spelling the store keeps: the members joined by GROUP_SEPARATOR, in
// the order written. An address of one party is returned as it is.
QString StoredAddress(QStringView address);

// The identity of an address. A number (only digits, spaces, dashes,
// brackets and a plus, with at least one digit) is keyed by its digits;
// anything else (a sender name, a mail address) by its text. A group is
// keyed by the SET of its members' keys: sorted, each once, joined by
// GROUP_SEPARATOR; so neither the order of the members, a member written
// twice, nor the separator the file used counts.
QString AddressKey(QStringView address);

} // namespace trv
