#pragma once

#include "import/PartBytes.h"
#include "store/MmsMessage.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The record every backup reader hands out, and how it hands it out: readers
// are pure streaming parsers, and whatever is done with a message (merging
// it into the store, collecting it in a test) is the caller's sink.
namespace trv {

// One MMS part of a backup file: its description and, when the file holds
// them, its bytes (part.size is their count; a part over the size cap has
// only the count). A part whose bytes the file names but cannot give (bad
// base64, a missing file) is marked unreadable.
struct ImportedPart {
    MmsPart part;
    PartBytes bytes;
    // The file the backup names for the bytes ("_data"), when it does.
    QString dataFile;
};

// One message of a backup file, its values already in the store's terms.
struct ImportedMessage {
    QString address; // as the file writes it (see StoredAddress for groups)
    QString body;    // an MMS: its text parts, joined by line breaks
    qint64 dateMs = 0;
    qint32 folder = 0; // the store's type tag: 1 inbox, 2 sent, ... 6 queued
    QString read;
    QString seen;
    QString status;
    QString locked;
    QString protocol;
    QString errorCode;
    QString replyPathPresent;
    QString contactName; // the file's name for the address, when it has one
    bool mms = false;
    // An MMS's attachments the file does not carry (a reader that keeps no
    // parts counts them here instead).
    qint32 attachmentsLeftOut = 0;
    MmsHeader mmsHeader;               // an MMS's id, subject and type
    std::vector<ImportedPart> parts;   // an MMS's parts, layout and text included
    std::vector<MmsAddress> addresses; // an MMS's addresses with their roles
    // What only a phone's own records carry: its _id, its contact reference
    // and its conversation number (kept when the store has no other use for
    // it), and a date text that is no number (then dateMs is not used).
    QString phoneId;
    QString person;
    QString threadHint;
    std::optional<QString> oddDate;
};

struct ImportSink {
    std::function<void(const ImportedMessage& message)> message;
    // A record that cannot become a message, with the reason in a few words
    // ("no date"); the same reason is given for every such record.
    std::function<void(const QString& reason)> refused;
};

struct ReadTally {
    qint64 repairs = 0; // characters mended: surrogate halves joined or replaced
};

// Reasons for refusing a record, shared by the readers.
QString RefusedNoDate();
QString RefusedFolder();

// A whole number of the text, scaled (seconds to ms: 1000); false when the
// text is not one.
bool ParseDate(QStringView text, qint64 scale, qint64& ms);
// A message type 1 to 6; false for anything else.
bool ParseFolder(QStringView text, qint32& folder);

} // namespace trv
