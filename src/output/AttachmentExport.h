#pragma once

#include "store/MmsMessage.h"

#include <QString>
#include <vector>

namespace trv {

class Connection;

struct AttachmentExportReport {
    qint64 written = 0;    // files written
    qint64 unreadable = 0; // parts kept without their bytes, not written
};

// The file name a part is written under: the message's date, its sender and
// the part's own name, each made safe first (see safeFileName()). The
// content type never adds to it.
QString attachmentFileName(const QString& dateStr, const QString& sender, const MmsPart& part);

// name as one file name that stays in the folder it is written to: no path
// separators, NUL or other control characters, nothing a common file system
// refuses (<>:"|?*), no leading dot (so never "." or ".."), no trailing dot
// or space, at most 200 bytes of UTF-8; "part" when nothing is left.
QString safeFileName(const QString& name);

// Writes every part of the listed messages' MMS into dir (made when
// missing) as its own file, each under attachmentFileName(); a name taken
// gets " (2)", " (3)" and on, and no existing file is ever written over.
// Text parts are written as their UTF-8 text, the others' bytes a chunk at
// a time. Raises OutputError when dir or a file cannot be written.
AttachmentExportReport exportAttachments(Connection& connection, const std::vector<qint64>& recIds,
                                         const QString& dir);

} // namespace trv
