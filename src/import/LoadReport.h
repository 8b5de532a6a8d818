#pragma once

#include "document/PhoneView.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace trv {

// The figures of one folder in a load's report.
struct LoadFolderFigures {
    qint64 added = 0;
    qint64 alreadyStored = 0;
    qint64 keptNotOnPhone = 0;
    bool operator==(const LoadFolderFigures&) const = default;
};

// What a load from the phone did, told at its end (and, before a question,
// what an Add would do).
struct LoadReport {
    bool replaced = false;                    // the stored messages became the phone's
    bool overAdb = false;                     // read over adb, not through the companion app
    PhoneView phoneView = PhoneView::NotSaid; // what the companion app could read
    qint64 phoneMessages = 0;
    qint64 added = 0;
    qint64 alreadyStored = 0;         // on the phone and here (or twice on the phone)
    qint64 changedHere = 0;           // on the phone, but edited or deleted here: left out
    qint64 keptNotOnPhone = 0;        // here, not on the phone: kept by an Add
    qint64 replacedMessages = 0;      // here before a Replace
    qint64 futureDated = 0;           // of the phone's, dated more than a day after the load
    qint64 undated = 0;               // of the phone's, with no date (or one that is no number)
    qint64 mmsAdded = 0;              // of the added, the MMS
    qint64 mmsKept = 0;               // stored MMS a Replace kept: the phone sent none
    qint64 attachmentsUnreadable = 0; // MMS parts whose bytes the read could not get
    QStringList refusedAttachments;   // the names of the parts over the cap
    QString mmsRefusal;               // the phone's reason when adb may not read its MMS
    QMap<qint64, LoadFolderFigures> folders; // by type tag; -1: no type
    QString snapshot; // the copy of the store taken first, empty when none was needed

    // "Loaded N messages" is the caller's; these are the lines after it.
    QStringList lines() const;
    // The question before an Add that keeps messages the phone lacks.
    QString question() const;

    // What a failed or cancelled load tells the user after its reason.
    static QString nothingLoadedText();
};

} // namespace trv
