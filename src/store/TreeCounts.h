#pragma once

#include "store/Connection.h"

#include <QString>
#include <array>
#include <vector>

// The two counts behind the tree: read from the counts the store keeps, or,
// in a store without them, counted message by message. Each raises
// StoreError when the store rejects a statement.
namespace trv {

class Store;

inline constexpr char CONTACT_COUNT_SQL[] =
    "select MAX(address) as ADress,count(*) as num,threadId from SmsTable group by threadId";
inline constexpr char FOLDER_COUNT_SQL[] =
    "select typeTag,count(*) as num from SmsTable group by typeTag";

struct ContactCount {
    QString address; // the thread's greatest address, in text order
    qint32 num = 0;
    QString threadId;
};

// One entry per conversation thread, in the order the store returns them.
std::vector<ContactCount> ReadContactCounts(Connection& connection);

// The greatest address of the thread, as its contact node shows it; empty
// when the thread has no messages.
QString ThreadAddress(Connection& connection, const QString& threadId);

// Message counts by type tag - 1; type tags outside 1 to 6 are not counted.
std::array<qint32, 6> ReadFolderCounts(Connection& connection);

struct TreeCounts {
    std::vector<ContactCount> contacts;
    std::array<qint32, 6> folders{};
};

// Both counts. Counted message by message, the contact counts are read on
// the store's connection and the folder counts on a helper thread with a
// connection of its own (on this thread should the helper fail).
TreeCounts ReadTreeCounts(Store& store);

} // namespace trv
