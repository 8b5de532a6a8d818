#pragma once

#include "document/SyncSmsObj.h"
#include "import/DuplicateIndex.h"
#include "store/Statement.h"

#include <QHash>
#include <QString>

namespace trv {

class Connection;
struct ImportedMessage;

// Adds imported messages to a store without duplicates, inside the caller's
// transaction. Two messages are the same when their address (compared by
// AddressKey), date in ms, folder and body are equal, whether the other one
// was stored before or came earlier in the same file.
//
// Thread ids from a file are not comparable with the store's: a message joins
// the store's conversation whose address has the same key, or starts a new
// one numbered after the greatest numeric thread id. Contact names the file
// carries are kept until saveContactNames().
//
// The store's messages are read once, at construction (one pass over
// SmsTable): memory grows by about 16 bytes a message (the duplicate index)
// plus one entry per distinct address.
class MessageMerger {
public:
    explicit MessageMerger(Connection& connection);

    // True when the message was added, false when it is a duplicate.
    bool merge(const ImportedMessage& message);

    // Writes the names met (the last name of each address wins).
    void saveContactNames();

private:
    void readStore();
    QString keyOf(const QString& address);
    QString threadFor(const QString& key);
    bool sameAsStored(qint64 recId, const QString& key, const ImportedMessage& message);

    Connection& connection_;
    DuplicateIndex index_;
    QHash<QString, QString> keys_;    // address -> AddressKey(address)
    QHash<QString, QString> threads_; // address key -> thread id
    qint64 lastThread_ = 0;
    QHash<QString, std::pair<QString, QString>> names_; // address key -> address, name
    Statement insert_;
    Statement stored_;
    SyncSmsObj row_;
};

// The hash the duplicate index files a message under. A date that is not a
// number (a phone's odd text) is hashed as text.
quint64 MessageHash(const QString& addressKey, QStringView date, qint64 folder, QStringView body);

} // namespace trv
