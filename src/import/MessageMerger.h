#pragma once

#include "document/SyncSmsObj.h"
#include "import/DuplicateIndex.h"
#include "store/ChangedHere.h"
#include "store/MmsWriter.h"
#include "store/Statement.h"

#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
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
// The store's messages are read once, at construction (one pass over
// SmsTable): memory grows by about 16 bytes a message (the duplicate index)
// plus one entry per distinct address.
//
// An MMS is the same as a stored one when both have the phone's message id
// (m_id) and it matches; else when date, folder, text and the set of
// addresses (the sender of a received one, the recipients of any other,
// compared by AddressKey in any order) are equal. Its parts and
// addresses are written beside its row. A copy that carries more of the
// attachments' bytes than the stored one (a picture where the stored copy
// has none) replaces the stored parts, and a message stored as text alone
// by an earlier build gains them. A part over the cap is kept as a named,
// empty part and its name listed.
class MessageMerger {
public:
    // partCap: the largest part kept, in bytes.
    MessageMerger(Connection& connection, qint64 partCap);

    // True when the message was added, false when it is a duplicate (whose
    // parts may have been completed: see completedMms()).
    bool merge(const ImportedMessage& message) { return add(message) == Outcome::Added; }

    // The same, telling why a message was not added: a duplicate, or one the
    // user edited or deleted here (ChangedHere), which is not added again.
    enum class Outcome { Added, Stored, ChangedHere };
    Outcome add(const ImportedMessage& message);

    // The messages stored before the merge that no merged message matched,
    // by folder (NO_FOLDER for a row of no type); without the MMS for a
    // merge that brought none (a phone read that cannot see them).
    QMap<qint64, qint64> unmatchedStored(bool withMms = true) const;

    // Writes the names met (the last name of each address wins).
    void saveContactNames();

    // Parts kept empty that name their bytes in a file of the backup
    // ("_data"): the file's name as the archive gives it (any folder).
    bool hasPendingFiles() const { return !pendingFiles_.isEmpty(); }
    // Gives the parts waiting for the archive's file entryName its bytes,
    // read from entry (size: -1 when unknown). A file over the cap leaves
    // them empty and lists their names; one that cannot be read leaves them
    // empty.
    void fillFile(const QString& entryName, QIODevice& entry, qint64 size);

    // Stored MMS whose parts a copy in the file replaced or added.
    qint64 completedMms() const { return completed_; }
    // Attachments written with their bytes; kept empty as unreadable.
    qint64 attachmentsKept() const { return kept_; }
    qint64 attachmentsUnreadable() const { return unreadable_; }
    // The names of the parts refused as over the cap.
    const QStringList& refusedAttachments() const { return refusedNames_; }

private:
    void readStore();
    void readStoredMms();
    QString keyOf(const QString& address);
    QString addressSetOf(const QStringList& addresses);
    QString addressSetOf(const ImportedMessage& message);
    // A phone's record keeps its conversation number (hint) while no stored
    // conversation of another address has it.
    QString threadFor(const QString& key, const QString& hint = {});
    // Whether the message was edited or deleted here, by the phone's id or
    // its content (address and date as stored).
    bool changedHere(const ImportedMessage& message, const QString& address,
                     const QString& date) const;
    bool sameAsStored(qint64 recId, const QString& key, const ImportedMessage& message);
    bool sameAsStoredMms(qint64 recId, const QString& addressSet, const ImportedMessage& message);
    qint64 findMms(const ImportedMessage& message, quint64 hash, const QString& addressSet);
    void insertRow(const ImportedMessage& message, const QString& key);
    void rememberMms(qint64 recId, const QString& mId, quint64 hash);
    void writeMms(qint64 recId, const ImportedMessage& message);
    qint64 storedCompleteness(qint64 recId);

    Connection& connection_;
    DuplicateIndex index_;
    QHash<QString, QString> keys_;    // address -> AddressKey(address)
    QHash<QString, QString> threads_; // address key -> thread id
    qint64 lastThread_ = 0;
    QSet<QString> usedThreads_;
    ChangedHere changed_;
    qint64 lastStored_ = 0;                   // the greatest RecID stored before the merge
    std::vector<bool> matched_;               // by RecID, for the rows stored before
    QMap<qint64, qint64> storedByFolder_;     // the rows stored before, by folder
    QMap<qint64, qint64> matchedByFolder_;    // of those, the ones a merged message matched
    QMap<qint64, qint64> storedMmsByFolder_;  // the stored MMS among them, by folder
    QMap<qint64, qint64> matchedMmsByFolder_; // of those, the ones a merged MMS matched
    QHash<qint64, qint64> storedMmsFolder_;   // each stored MMS's folder
    QHash<QString, std::pair<QString, QString>> names_; // address key -> address, name
    Statement insert_;
    Statement stored_;
    SyncSmsObj row_;

    QSet<qint64> mmsRows_;          // RecIDs of the stored MMS
    QHash<QString, qint64> mmsIds_; // m_id -> RecID
    DuplicateIndex mmsIndex_;       // by address set, date, folder and text
    MmsWriter writer_;
    Statement storedMms_;
    Statement completeness_;
    qint64 completed_ = 0;
    qint64 kept_ = 0;
    qint64 unreadable_ = 0;
    QStringList refusedNames_;
    struct PendingPart {
        qint64 partId;
        QString name;
    };
    QHash<QString, std::vector<PendingPart>> pendingFiles_; // file name -> parts
};

// How many of the attachments' bytes a file's copy of an MMS carries.
qint64 importedCompleteness(const ImportedMessage& message, qint64 partCap);

// The hash the duplicate index files a message under. A date that is not a
// number (a phone's odd text) is hashed as text.
quint64 MessageHash(const QString& addressKey, QStringView date, qint64 folder, QStringView body);

} // namespace trv
