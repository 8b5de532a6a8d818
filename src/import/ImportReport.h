#pragma once

#include "import/ImportFormat.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace trv {

// What an import did, told at its end.
struct ImportReport {
    QString file; // the backup read
    ImportFormat format = ImportFormat::Unknown;
    qint64 added = 0;
    qint64 duplicates = 0;            // in the store already, or earlier in the file
    qint64 mms = 0;                   // MMS among the added messages
    qint64 attachmentsLeftOut = 0;    // of the added MMS, not carried by the file
    qint64 mmsCompleted = 0;          // stored MMS whose attachments the file added
    qint64 attachmentsKept = 0;       // written with their bytes
    qint64 attachmentsUnreadable = 0; // kept as named, empty parts
    QStringList refusedAttachments;   // names of the parts over the size cap
    qint64 repaired = 0;              // characters mended
    QMap<QString, qint64> refused;    // reason -> rows
    QString snapshot; // the copy of the store taken before, empty when none was needed

    qint64 refusedRows() const;

    // "Imported N messages" on the first line, then one line for each figure.
    QString text() const;
};

// The report's lines on MMS parts kept empty: how many could not be read,
// and which were refused as over the cap (none when all were kept whole).
QStringList attachmentProblemLines(qint64 unreadable, const QStringList& refused);

} // namespace trv
