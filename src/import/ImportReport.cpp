#include "import/ImportReport.h"

#include "import/ImportText.h"

#include <QStringList>

namespace trv {
qint64 ImportReport::refusedRows() const {
    qint64 rows = 0;
    for (qint64 n : refused)
        rows += n;
    return rows;
}

QString ImportReport::text() const {
    QStringList lines;
    lines << ImportText::tr("Imported %1 messages").arg(added);
    lines << ImportText::tr("Read from %1").arg(ImportFormatName(format));
    lines << ImportText::tr("Already kept here, not added again: %1").arg(duplicates);
    lines << ImportText::tr("MMS imported: %1 (attachments left out: %2)")
                 .arg(mms)
                 .arg(attachmentsLeftOut);
    if (attachmentsKept > 0 || mmsCompleted > 0)
        lines << ImportText::tr("Attachments kept: %1 (MMS given their missing attachments: %2)")
                     .arg(attachmentsKept)
                     .arg(mmsCompleted);
    if (attachmentsUnreadable > 0)
        lines << (attachmentsUnreadable == 1 ? ImportText::tr("1 attachment could not be read")
                                             : ImportText::tr("%1 attachments could not be read")
                                                   .arg(attachmentsUnreadable));
    if (!refusedAttachments.isEmpty())
        lines << ImportText::tr("Attachments refused as too large: %1")
                     .arg(refusedAttachments.join(ImportText::tr(", ")));
    lines << ImportText::tr("Broken characters mended: %1").arg(repaired);
    QStringList reasons;
    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        reasons << ImportText::tr("%1: %2").arg(it.key()).arg(it.value());
    if (reasons.isEmpty())
        lines << ImportText::tr("Messages that could not be read: 0");
    else
        lines << ImportText::tr("Messages that could not be read: %1 (%2)")
                     .arg(refusedRows())
                     .arg(reasons.join(ImportText::tr("; ")));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace trv
