#pragma once

#include "document/SyncSmsObj.h"
#include "import/DuplicateIndex.h"
#include "store/ChangedHere.h"
#include "store/Statement.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <vector>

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
// A message the user edited or deleted here (ChangedHere) is not added
// again. A phone's record keeps its _id and contact reference, and its
// conversation number when no stored conversation of another address has it.
//
// The store's messages are read once, at construction (one pass over
// SmsTable): memory grows by about 16 bytes a message (the duplicate index
// and which stored rows were met) plus one entry per distinct address.
class MessageMerger {
public:
    explicit MessageMerger(Connection& connection);

    enum class Outcome { Added, Stored, ChangedHere };
    Outcome add(const ImportedMessage& message);
    // True when the message was added, false when it is a duplicate or was
    // edited or deleted here.
    bool merge(const ImportedMessage& message) { return add(message) == Outcome::Added; }

    // The messages stored before the merge that no merged message matched,
    // by folder (NO_FOLDER for a row of no type).
    QMap<qint64, qint64> unmatchedStored();

    // Writes the names met (the last name of each address wins).
    void saveContactNames();

private:
    void readStore();
    QString keyOf(const QString& address);
    QString threadFor(const QString& key, const QString& hint);
    bool sameAsStored(qint64 recId, const QString& key, const QString& date,
                      const ImportedMessage& message);

    Connection& connection_;
    DuplicateIndex index_;
    QHash<QString, QString> keys_;    // address -> AddressKey(address)
    QHash<QString, QString> threads_; // address key -> thread id
    QSet<QString> usedThreads_;
    qint64 lastThread_ = 0;
    ChangedHere changed_;
    qint64 lastStored_ = 0;     // the greatest RecID stored before the merge
    std::vector<bool> matched_; // by RecID, for the rows stored before
    QHash<QString, std::pair<QString, QString>> names_; // address key -> address, name
    Statement insert_;
    Statement stored_;
    SyncSmsObj row_;
};

// The hash the duplicate index files a message under. A date that is not a
// number (a phone's odd text) is hashed as text.
quint64 MessageHash(const QString& addressKey, QStringView date, qint64 folder, QStringView body);

} // namespace trv
