#include "store/ContactGroups.h"

#include <QHash>

namespace trv {

std::vector<ContactGroup> GroupContacts(const std::vector<ContactCount>& contacts,
                                        PhoneKeys& keys) {
    std::vector<ContactGroup> groups;
    std::vector<qint32> shownNum; // messages of the thread whose address each group shows
    QHash<QString, size_t> byKey;
    groups.reserve(contacts.size());
    for (const ContactCount& contact : contacts) {
        const QString& key =
            contact.address.isEmpty() ? contact.address : keys.keyOf(contact.address);
        // Threads without an address have nothing to be matched by.
        const auto found = key.isEmpty() ? byKey.end() : byKey.find(key);
        if (found == byKey.end()) {
            if (!key.isEmpty())
                byKey.insert(key, groups.size());
            groups.push_back({key, contact.address, {contact.threadId}, contact.num});
            shownNum.push_back(contact.num);
            continue;
        }
        ContactGroup& group = groups[found.value()];
        group.threads << contact.threadId;
        group.num += contact.num;
        if (contact.num > shownNum[found.value()]) {
            group.number = contact.address;
            shownNum[found.value()] = contact.num;
        }
    }
    return groups;
}

} // namespace trv
