#include "store/ContactGroups.h"

#include <QHash>

namespace trv {

std::vector<ContactGroup> GroupContacts(const std::vector<ContactCount>& contacts,
                                        PhoneKeys& keys) {
    std::vector<ContactGroup> groups;
    std::vector<qint32> shownNum; // messages of the thread whose address each group shows
    QHash<QString, size_t> byKey;
    byKey.reserve(qsizetype(contacts.size()));
    groups.reserve(contacts.size());
    shownNum.reserve(contacts.size());
    for (const ContactCount& contact : contacts) {
        const QString& key =
            contact.address.isEmpty() ? contact.address : keys.keyOf(contact.address);
        // Threads without an address have nothing to be matched by. One
        // look-up finds a person or makes room for a new one.
        const qsizetype people = byKey.size();
        size_t* person = key.isEmpty() ? nullptr : &byKey[key];
        if (!person || byKey.size() > people) {
            if (person)
                *person = groups.size();
            groups.push_back({key, contact.address, {contact.threadId}, contact.num});
            shownNum.push_back(contact.num);
            continue;
        }
        ContactGroup& group = groups[*person];
        group.threads << contact.threadId;
        group.num += contact.num;
        if (contact.num > shownNum[*person]) {
            group.number = contact.address;
            shownNum[*person] = contact.num;
        }
    }
    return groups;
}

} // namespace trv
