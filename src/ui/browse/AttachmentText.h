#pragma once

#include "store/MmsMessage.h"

#include <QCoreApplication>
#include <QString>
#include <vector>

namespace trv {

// How the window names an MMS's attachments: on a chip in the conversation,
// in the detail view's list and in the table's mark.
class AttachmentText {
    Q_DECLARE_TR_FUNCTIONS(AttachmentText)
public:
    // "holiday.mp4 · 1.2 MB", or "contact.vcf · could not be read".
    static QString chip(const MmsPart& part);
    // The detail view's lines: "Attachments:" and one line per part with
    // its name, type and size; empty without attachments.
    static QString detailLines(const std::vector<MmsPart>& attachments);
    // The table's mark after the status, short: "MMS", "MMS (2)".
    static QString mark(qint32 attachments);
    // The same spelled out, for the cell's tool tip: "MMS, 2 attachments".
    static QString markInFull(qint32 attachments);
};

} // namespace trv
