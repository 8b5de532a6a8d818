#include "ui/browse/AttachmentText.h"

#include "store/MmsWriter.h"

#include <QLocale>

namespace trv {

QString AttachmentText::chip(const MmsPart& part) {
    const QString name = partDisplayName(part);
    if (part.unreadable)
        return tr("%1 \u00b7 could not be read").arg(name);
    return name + QStringLiteral(" \u00b7 ") + QLocale().formattedDataSize(part.size);
}

QString AttachmentText::detailLines(const std::vector<MmsPart>& attachments) {
    if (attachments.empty())
        return {};
    QString text = tr("Attachments:");
    for (const MmsPart& part : attachments) {
        const QString type = part.contentType.isEmpty() ? tr("unknown type") : part.contentType;
        const QString size =
            part.unreadable ? tr("could not be read") : QLocale().formattedDataSize(part.size);
        text += QStringLiteral("\n  ") + partDisplayName(part) + QStringLiteral(" (") + type +
                QStringLiteral(", ") + size + QLatin1Char(')');
    }
    return text;
}

QString AttachmentText::mark(qint32 attachments) {
    if (attachments <= 0)
        return tr("MMS");
    return tr("MMS (%1)").arg(attachments);
}

QString AttachmentText::markInFull(qint32 attachments) {
    if (attachments <= 0)
        return tr("MMS without attachments");
    if (attachments == 1)
        return tr("MMS, 1 attachment");
    return tr("MMS, %L1 attachments").arg(attachments);
}

} // namespace trv
