#pragma once

#include "store/Connection.h"
#include "store/MessageScope.h"
#include "store/PhoneNumberKey.h"
#include "store/TreeCounts.h"

#include <QString>
#include <QStringList>
#include <vector>

// One person's conversations: the phone keeps a thread per spelling of a
// number ("+44 7700 900123" and "07700900123" may be two), and these bring
// them together by PhoneNumberKey.
//
// Why the key is not a stored column: it depends on the default region, a
// setting the user may change, and a stored key would then be wrong in every
// row until all were rewritten. The unit that is grouped is the thread, and
// the per-thread (greatest address, count) rows are the tree's own counts
// (ReadContactCounts), so a key is
// worked out once per thread, never per message, and a thread's messages are
// then read through that same index by threadId.
namespace trv {

// The threads, of those counted, whose address has the key of number.
QStringList ThreadsOfNumber(const std::vector<ContactCount>& contacts, const QString& number,
                            PhoneKeys& keys);

// The RecIDs of the messages of every thread of the person with this number
// whose address or body contains keyword (any when empty), dated within
// dates, in rising RecID order. Raises StoreError when the store rejects a
// statement.
std::vector<qint64> PersonRecIds(Connection& connection, const QString& number,
                                 const QString& keyword, PhoneKeys& keys,
                                 const DateSpan& dates = {});

} // namespace trv
