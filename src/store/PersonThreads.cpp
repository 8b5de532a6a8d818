/*
 * Finds the conversations that belong to a phone number and lists their messages' RecIDs through
 * the same filter and scope as other lists.
 */
#include "store/PersonThreads.h"

#include "store/MessageFilter.h"
#include "store/MessageScope.h"

namespace trv {

QStringList ThreadsOfNumber(const std::vector<ContactCount>& contacts, const QString& number,
                            PhoneKeys& keys) {
    // Numbers are compared by key, not by spelling, so several contacts may match and each adds
    // its thread.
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
    const QStringList threads = ThreadsOfNumber(ReadContactCounts(connection), number, keys);
    // Without a matching contact the result is empty and no filter is run.
    if (threads.isEmpty())
        return {};
    return ApplyFilter(connection, MessageScope::threads(threads, keyword).within(dates));
}

} // namespace trv
