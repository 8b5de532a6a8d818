#pragma once

#include <QString>
#include <QStringView>

// How two spellings of one party are told to be the same: "+1 (555) 010-0100"
// and "15550100100" name one number. Used to group imported messages into
// the store's conversations, to find duplicates and to look up contact names.
namespace trv {

// The separator of a group's members in one address ("a~b").
inline constexpr QChar GROUP_SEPARATOR = u'~';

// An address made only of digits, spaces, dashes, brackets and a plus, with
// at least one digit, is a number and is keyed by its digits; anything else
// (a sender name, a mail address) by its text. A group is keyed by its
// members' keys in sorted order, so the order of the members does not count.
QString AddressKey(QStringView address);

} // namespace trv
