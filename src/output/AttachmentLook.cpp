#include "output/AttachmentLook.h"

#include "output/OutputText.h"
#include "store/MmsWriter.h"

#include <QLocale>

namespace trv {

QString pictureMimeType(QByteArrayView bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    if (bytes.size() >= 26 && bytes.startsWith("BM"))
        return QStringLiteral("image/bmp");
    return QString();
}

bool mayBePicture(const MmsPart& part) {
    const QString type = part.contentType.trimmed();
    return !part.unreadable && part.size > 0 &&
           type.startsWith(QLatin1String("image/"), Qt::CaseInsensitive) &&
           !type.contains(QLatin1String("svg"), Qt::CaseInsensitive);
}

QString attachmentChipText(const MmsPart& part) {
    const QString name = partDisplayName(part);
    if (part.unreadable)
        return OutputText::tr("%1 (could not be read)").arg(name);
    const qint64 size = part.size > 0 ? part.size : part.text.toUtf8().size();
    return OutputText::tr("%1 (%2)").arg(name, QLocale().formattedDataSize(size));
}

} // namespace trv
