#include "import/ImportFormat.h"

#include "document/DocumentEncoding.h"
#include "import/ContentQueryImport.h"
#include "import/ImportText.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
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

// What the bytes say when the XML reader gives up on them (a byte that is
// not UTF-8 before the root, say): the name of the first element, past the
// declaration, comments and a document type. The reader of the format then
// says what is wrong with the file.
ImportFormat XmlFormatByBytes(QByteArrayView head) {
    qsizetype at = 0;
    for (;;) {
        at = head.indexOf('<', at);
        if (at < 0 || at + 1 >= head.size())
            return ImportFormat::Unknown;
        const QByteArrayView rest = head.sliced(at);
        const QByteArrayView close = rest.startsWith("<?")     ? QByteArrayView("?>")
                                     : rest.startsWith("<!--") ? QByteArrayView("-->")
                                     : rest.startsWith("<!")   ? QByteArrayView(">")
                                                               : QByteArrayView();
        if (close.isEmpty())
            break;
        const qsizetype end = rest.indexOf(close);
        if (end < 0)
            return ImportFormat::Unknown;
        at += end + close.size();
    }
    qsizetype end = at + 1;
    while (end < head.size() && head[end] != ' ' && head[end] != '>' && head[end] != '/' &&
           head[end] != '\t' && head[end] != '\r' && head[end] != '\n')
        ++end;
    const QByteArrayView root = head.sliced(at + 1, end - at - 1);
    if (root == "smses")
        return ImportFormat::SmsesXml;
    const QByteArrayView body = head.sliced(end);
    if (body.contains("<sms>") || body.contains("<sms ") || body.contains("<terminalId>"))
        return ImportFormat::MessageDocument;
    return ImportFormat::Unknown;
}

// The root element and, for any other root, whether a child of it names the
// message document. Reads only the sniffed bytes; a cut-off is no fault here.
// The XML reader finds a UTF-16 document's encoding itself.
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
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return ImportFormat::Unknown;
            return SniffDocumentEncoding(head) == DocumentEncoding::Utf8 ? XmlFormatByBytes(head)
                                                                         : ImportFormat::Unknown;
        default:
            break;
        }
    }
    return ImportFormat::Unknown;
}

// The start of a UTF-16 head as text, without byte-order mark and leading
// white space.
QString WideText(QByteArrayView head) {
    const bool big = head.startsWith("\xFE\xFF") || (!head.isEmpty() && head[0] == 0);
    QStringDecoder decoder(big ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
    QString text = decoder.decode(head.first(std::min<qsizetype>(head.size(), 256) & ~1));
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text.trimmed();
}

} // namespace

ImportFormat DetectImportFormat(QIODevice& device) {
    const QByteArray head = device.peek(SNIFF_BYTES);
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return ImportFormat::NdjsonZip;
    // Of the wide encodings, only XML is read (the XML reader decodes it).
    switch (SniffDocumentEncoding(head)) {
    case DocumentEncoding::Utf16:
        return WideText(head).startsWith(u'<') ? XmlFormat(head) : ImportFormat::Unknown;
    case DocumentEncoding::Utf32:
        return ImportFormat::Unknown;
    case DocumentEncoding::Utf8:
        break;
    }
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

QString UnknownFormatText(const QString& path, QByteArrayView head) {
    QString text =
        ImportText::tr(
            "\"%1\" is not a backup this program reads; nothing was imported. It reads %2.")
            .arg(QFileInfo(path).fileName(), AcceptedFormatNames().join(ImportText::tr(", ")));
    switch (SniffDocumentEncoding(head)) {
    case DocumentEncoding::Utf32:
        return text + QLatin1Char(' ') +
               ImportText::tr("This file is written in UTF-32, which none of them uses.");
    case DocumentEncoding::Utf16:
        return text + QLatin1Char(' ') +
               ImportText::tr("This file is written in UTF-16, which only the XML formats use.");
    case DocumentEncoding::Utf8:
        break;
    }
    Utf8Check check;
    check.feed(head);
    if (check.firstBad() >= 0)
        text += QLatin1Char(' ') + ImportText::tr("This file is not UTF-8 text: the byte at "
                                                  "offset %1 (0x%2) begins no UTF-8 character.")
                                       .arg(check.firstBad())
                                       .arg(check.badByte(), 2, 16, QLatin1Char('0'));
    return text;
}

} // namespace trv
