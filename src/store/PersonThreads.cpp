#include "store/PersonThreads.h"

#include "store/MessageFilter.h"
#include "store/MessageScope.h"

#include <algorithm>

namespace trv {

QStringList ThreadsOfNumber(const std::vector<ContactCount>& contacts, const QString& number,
                            PhoneKeys& keys) {
    const QString wanted = keys.keyOf(number);
    QStringList threads;
    for (const ContactCount& contact : contacts) {
        if (keys.keyOf(contact.address) == wanted)
            threads << contact.threadId;
    }
    return threads;
}

std::vector<qint64> PersonRecIds(Connection& connection, const QString& number,
                                 const QString& keyword, PhoneKeys& keys, const DateSpan& dates) {
    std::vector<qint64> ids;
    for (const QString& thread : ThreadsOfNumber(ReadContactCounts(connection), number, keys)) {
        const std::vector<qint64> part =
            ApplyFilter(connection, MessageScope::thread(thread, keyword).within(dates));
        const auto middle = ids.insert(ids.end(), part.begin(), part.end());
        std::inplace_merge(ids.begin(), middle, ids.end());
    }
    return ids;
}

} // namespace trv
