/*
 * Reduces an address to a key for comparison, member by member for a group.
 */
#include "store/AddressKey.h"

#include <QStringList>
#include <algorithm>

namespace trv {
namespace {

bool IsNumberPunctuation(QChar c) {
    return c == u' ' || c == u'-' || c == u'(' || c == u')' || c == u'+';
}

QString MemberKey(QStringView member) {
    member = member.trimmed();
    QString digits;
    digits.reserve(member.size());
    // One foreign character makes the whole member text, so digits gathered so far are dropped.
    for (QChar c : member) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
        else if (!IsNumberPunctuation(c))
            return member.toString();
    }
    // Punctuation alone, such as "+", keeps its text instead of an empty key.
    return digits.isEmpty() ? member.toString() : digits;
}

} // namespace

QString AddressKey(QStringView address) {
    if (!address.contains(GROUP_SEPARATOR))
        return MemberKey(address);
    QStringList members;
    for (QStringView member : address.split(GROUP_SEPARATOR, Qt::SkipEmptyParts))
        members << MemberKey(member);
    // Sorting follows keying, so "b~a" and "a~b" both give "a~b".
    std::sort(members.begin(), members.end());
    return members.join(GROUP_SEPARATOR);
}

} // namespace trv
