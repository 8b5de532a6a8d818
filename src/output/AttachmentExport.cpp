#include "output/AttachmentExport.h"

#include "output/NewFileInFolder.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "store/MessageRowReader.h"
#include "store/MmsReader.h"
#include "store/MmsWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace trv {
namespace {

constexpr qsizetype NAME_BYTES = 200;
constexpr qint32 FOLDER_INBOX = 1;

bool Refused(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'/' || c == u'\\' ||
           QStringView(u"<>:\"|?*").contains(c);
}

// The longest start of name that takes at most bytes of UTF-8 and does not
// split a surrogate pair.
QString CutToBytes(const QString& name, qsizetype bytes) {
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        const qsizetype step = name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
        const qsizetype size = name.mid(end, step).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        end += step;
    }
    return name.left(end);
}

// name with suffix before its extension (a last dot and up to 16
// characters), the rest cut so the whole takes at most NAME_BYTES of UTF-8.
QString Fitted(const QString& name, const QString& suffix) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const bool extension = dot > 0 && name.size() - dot <= 17;
    const QString stem = extension ? name.left(dot) : name;
    const QString tail = suffix + (extension ? name.mid(dot) : QString());
    return CutToBytes(stem, NAME_BYTES - tail.toUtf8().size()) + tail;
}

} // namespace

QString withNameSuffix(const QString& name, const QString& suffix) {
    return Fitted(name, suffix);
}

QString safeFileName(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe += Refused(c) ? QChar(u'_') : c;
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    safe = Fitted(safe.trimmed(), QString());
    while (safe.endsWith(QLatin1Char('.')) || safe.endsWith(QLatin1Char(' ')))
        safe.chop(1);
    return safe.isEmpty() ? QStringLiteral("part") : safe;
}

QString attachmentFileName(const QString& dateStr, const QString& sender, const MmsPart& part) {
    QString date = dateStr;
    date.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(':'));
    return safeFileName(safeFileName(date) + QLatin1Char('_') + safeFileName(sender) +
                        QLatin1Char('_') + safeFileName(partDisplayName(part)));
}

AttachmentExportReport exportAttachments(Connection& connection, const std::vector<qint64>& recIds,
                                         const QString& dir) {
    const QDir folder(dir);
    if (!folder.mkpath(QStringLiteral(".")))
        throw OutputError(OutputText::tr("The folder \"%1\" could not be made.").arg(dir));
    AttachmentExportReport report;
    MmsReader reader(connection);
    MessageRowReader rows(connection, recIds);
    MessageRow row;
    while (rows.next(row)) {
        const std::vector<MmsPart> parts = reader.parts(row.recId);
        if (parts.empty())
            continue;
        const bool received = row.typeTag && *row.typeTag == FOLDER_INBOX;
        const QString sender = received ? row.address : QStringLiteral("me");
        for (const MmsPart& part : parts) {
            if (part.unreadable) {
                ++report.unreadable;
                continue;
            }
            const QString name = attachmentFileName(row.dateStr, sender, part);
            QFile file;
            openNewFileIn(file, folder, name);
            if (part.size > 0)
                reader.copyBytes(part.partId, file);
            else
                file.write(part.text.toUtf8());
            if (!file.flush() || file.error() != QFileDevice::NoError)
                throw OutputError(OutputText::tr("\"%1\" could not be written: %2")
                                      .arg(file.fileName(), file.errorString()));
            ++report.written;
        }
    }
    return report;
}

} // namespace trv
