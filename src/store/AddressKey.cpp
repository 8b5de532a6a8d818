#include "store/AddressKey.h"

#include <algorithm>

namespace trv {
namespace {

// Fewer digits than this in a word, and a list separated by spaces is one
// number written in groups of digits, not a list of numbers.
constexpr int GROUP_MEMBER_DIGITS = 7;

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

int DigitCount(QStringView word) {
    return int(std::count_if(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }));
}

} // namespace

QStringList AddressMembers(QStringView address) {
    QStringList members;
    if (address.contains(GROUP_SEPARATOR)) {
        for (QStringView member : address.split(GROUP_SEPARATOR, Qt::SkipEmptyParts)) {
            if (const QStringView trimmed = member.trimmed(); !trimmed.isEmpty())
                members << trimmed.toString();
        }
        return members;
    }
    const QList<QStringView> words = address.split(u' ', Qt::SkipEmptyParts);
    const bool list =
        words.size() > 1 && std::all_of(words.begin(), words.end(), [](QStringView word) {
            return DigitCount(word) >= GROUP_MEMBER_DIGITS;
        });
    if (!list)
        return {address.toString()};
    for (QStringView word : words)
        members << word.toString();
    return members;
}

QString StoredAddress(QStringView address) {
    const QStringList members = AddressMembers(address);
    return members.size() <= 1 ? address.toString() : members.join(GROUP_SEPARATOR);
}

QString AddressKey(QStringView address) {
    const QStringList members = AddressMembers(address);
    if (members.size() == 1)
        return MemberKey(members.first());
    QStringList keys;
    keys.reserve(members.size());
    for (const QString& member : members)
        keys << MemberKey(member);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys.join(GROUP_SEPARATOR);
}

} // namespace trv
