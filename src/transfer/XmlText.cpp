#include "transfer/XmlText.h"

#include "transfer/TransferError.h"

#include <QXmlStreamReader>
#include <vector>

namespace trv {
namespace {

// Only XML's own four white-space characters count, so a field of no-break spaces is kept as text.
// An empty text gives true.
bool IsXmlWhiteSpace(QStringView text) {
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

[[noreturn]] void ThrowAt(const QXmlStreamReader& reader, const QString& what) {
    throw TransferError(QStringLiteral("The message document is refused at line %1, column %2: %3")
                            .arg(reader.lineNumber())
                            .arg(reader.columnNumber())
                            .arg(what));
}

[[noreturn]] void ThrowEntityReference(const QXmlStreamReader& reader) {
    ThrowAt(reader, QStringLiteral("it refers to the entity \"%1\", which is never resolved.")
                        .arg(reader.name()));
}

[[noreturn]] void ThrowParseError(const QXmlStreamReader& reader) {
    ThrowAt(reader, QStringLiteral("it is not well-formed XML (%1).").arg(reader.errorString()));
}

} // namespace

bool NextChildElement(QXmlStreamReader& reader) {
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        case QXmlStreamReader::EntityReference:
            ThrowEntityReference(reader);
        case QXmlStreamReader::Invalid:
            ThrowParseError(reader);
        case QXmlStreamReader::EndDocument:
            ThrowParseError(reader);
        default:
            break;
        }
    }
}

QString ReadFieldText(QXmlStreamReader& reader) {
    // A text node is a run of plain text (entity references of the five
    // predefined entities included); a CDATA section is a node of its own,
    // and a comment or processing instruction ends the run before it.
    std::vector<QString> nodes;
    bool inPlainText = false;
    const QString element = reader.qualifiedName().toString();
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            if (inPlainText && !reader.isCDATA()) {
                nodes.back() += reader.text();
            } else {
                nodes.push_back(reader.text().toString());
                inPlainText = !reader.isCDATA();
            }
            continue;
        case QXmlStreamReader::EndElement:
            break;
        case QXmlStreamReader::StartElement:
            ThrowAt(reader, QStringLiteral("the element \"%1\" holds the element \"%2\"; it may "
                                           "hold text only.")
                                .arg(element, reader.qualifiedName()));
        case QXmlStreamReader::EntityReference:
            ThrowEntityReference(reader);
        case QXmlStreamReader::Invalid:
            ThrowParseError(reader);
        default:
            inPlainText = false;
            continue;
        }
        break;
    }
    QString text;
    int kept = 0;
    for (QString& node : nodes) {
        if (IsXmlWhiteSpace(node))
            continue;
        if (++kept > 1)
            ThrowAt(
                reader,
                QStringLiteral("the element \"%1\" holds more than one text node.").arg(element));
        text = std::move(node);
    }
    return text;
}

void CheckDtd(const QXmlStreamReader& reader) {
    if (!reader.entityDeclarations().isEmpty())
        ThrowAt(reader, QStringLiteral("its document type declares entities, which are never "
                                       "expanded."));
}

void ThrowIfReaderFailed(const QXmlStreamReader& reader) {
    if (reader.hasError())
        ThrowParseError(reader);
}

bool ReadToDocumentElement(QXmlStreamReader& reader) {
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::DTD:
            CheckDtd(reader);
            break;
        case QXmlStreamReader::Invalid:
            ThrowParseError(reader);
        default:
            break;
        }
    }
    return false;
}

} // namespace trv
