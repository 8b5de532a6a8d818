#include "import/ImportFormat.h"

#include "import/ContentQueryImport.h"
#include "import/ImportText.h"

#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamReader>

namespace trv {
namespace {

constexpr qint64 SNIFF_BYTES = 64 * 1024;

QByteArrayView SkipBomAndSpace(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i);
}

// The root element and, for any other root, whether a child of it names the
// message document. Reads only the sniffed bytes; a cut-off is no fault here.
ImportFormat XmlFormat(const QByteArray& head) {
    QXmlStreamReader reader(head);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth == 1 && reader.name() == u"smses")
                return ImportFormat::SmsesXml;
            if (depth == 2 &&
                (reader.qualifiedName() == u"sms" || reader.qualifiedName() == u"terminalId"))
                return ImportFormat::MessageDocument;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Invalid:
            return ImportFormat::Unknown;
        default:
            break;
        }
    }
    return ImportFormat::Unknown;
}

} // namespace

ImportFormat DetectImportFormat(QIODevice& device) {
    const QByteArray head = device.peek(SNIFF_BYTES);
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return ImportFormat::NdjsonZip;
    const QByteArrayView text = SkipBomAndSpace(head);
    if (text.startsWith('{'))
        return ImportFormat::Ndjson;
    if (text.startsWith('<'))
        return XmlFormat(head);
    if (LooksLikeContentQuery(text))
        return ImportFormat::ContentQuery;
    return ImportFormat::Unknown;
}

QString ImportFormatName(ImportFormat format) {
    switch (format) {
    case ImportFormat::SmsesXml:
        return ImportText::tr("an <smses> XML backup");
    case ImportFormat::NdjsonZip:
        return ImportText::tr("a ZIP export holding messages.ndjson");
    case ImportFormat::Ndjson:
        return ImportText::tr("a messages.ndjson file");
    case ImportFormat::MessageDocument:
        return ImportText::tr("a message document of this program");
    case ImportFormat::ContentQuery:
        return ImportText::tr("saved \"adb shell content query\" output");
    case ImportFormat::Unknown:
        break;
    }
    return ImportText::tr("an unknown format");
}

QStringList AcceptedFormatNames() {
    QStringList names;
    for (ImportFormat format :
         {ImportFormat::SmsesXml, ImportFormat::NdjsonZip, ImportFormat::Ndjson,
          ImportFormat::MessageDocument, ImportFormat::ContentQuery})
        names << ImportFormatName(format);
    return names;
}

QStringList ImportFileFilters() {
    const QStringList formats{ImportText::tr("SMS backup (*.xml)"),
                              ImportText::tr("NDJSON export (*.zip *.ndjson)"),
                              ImportText::tr("Message document (*.xml)"),
                              ImportText::tr("Saved content query output (*.txt)")};
    // Chosen at first, so every file the import reads shows at once.
    QStringList patterns;
    for (const QString& filter : formats) {
        const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
        const QString inside = filter.mid(open + 1).chopped(1);
        for (const QString& pattern : inside.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!patterns.contains(pattern))
                patterns << pattern;
    }
    return QStringList{ImportText::tr("Every file the import reads (%1)")
                           .arg(patterns.join(QLatin1Char(' ')))} +
           formats + QStringList{ImportText::tr("All files (*)")};
}

QString UnknownFormatText(const QString& path) {
    return ImportText::tr(
               "\"%1\" is not a backup this program reads; nothing was imported. It reads %2.")
        .arg(QFileInfo(path).fileName(), AcceptedFormatNames().join(ImportText::tr(", ")));
}

} // namespace trv
