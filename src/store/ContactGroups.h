#pragma once

#include "store/PhoneNumberKey.h"
#include "store/TreeCounts.h"

#include <QString>
#include <QStringList>
#include <vector>

// The tree's people: the phone keeps a thread per spelling of a number, and
// the tree shows one node for all threads whose addresses share a
// PhoneNumberKey. Sender names ("BANK") and short codes keep keys of their
// own (see PhoneNumberKey), so they are grouped only with their own
// spelling; a thread without an address stays a node of its own.
namespace trv {

struct ContactGroup {
    QString key;         // the threads' PhoneNumberKey; empty for a thread without address
    QString number;      // the number the node shows (see GroupContacts)
    QStringList threads; // the thread ids, in the order of the counts
    qint32 num = 0;      // the threads' messages together
};

// Groups per-thread counts by person, each group placed where its first
// thread was. The number a group shows is its most used spelling (the
// address of the thread with most messages; of equal ones the first): it is
// written as the phone and the user write it, and a person of one thread
// reads exactly as that thread did. A key is worked out once per thread
// (PhoneKeys remembers it by address), never per message.
std::vector<ContactGroup> GroupContacts(const std::vector<ContactCount>& contacts, PhoneKeys& keys);

} // namespace trv
