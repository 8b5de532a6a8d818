#include "document/XmlText.h"

#include "document/DocumentEncoding.h"
#include "document/DocumentError.h"
#include "document/DocumentText.h"

#include <QXmlStreamReader>
#include <utility>

namespace trv {
namespace {

bool IsXmlWhiteSpace(QStringView text) {
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

[[noreturn]] void ThrowAt(const QXmlStreamReader& reader, const QString& what) {
    throw DocumentError(
        DocumentText::tr("The message document is refused at line %1, column %2: %3")
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(what));
}

[[noreturn]] void ThrowEntityReference(const QXmlStreamReader& reader) {
    ThrowAt(reader, DocumentText::tr("it refers to the entity \"%1\", which is never resolved.")
                        .arg(reader.name()));
}

[[noreturn]] void ThrowParseError(const QXmlStreamReader& reader) {
    ThrowAt(reader, DocumentText::tr("it is not well-formed XML (%1).").arg(reader.errorString()));
}

// A document type declaration belongs once before the document element; a
// parser that reports one anywhere else has been given markup it should not
// take.
[[noreturn]] void ThrowMisplacedDtd(const QXmlStreamReader& reader) {
    ThrowAt(reader, DocumentText::tr("it is not well-formed XML (a document type declaration "
                                     "outside the prolog, or a second one)."));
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
        case QXmlStreamReader::DTD:
            ThrowMisplacedDtd(reader);
        default:
            break;
        }
    }
}

void SkipElement(QXmlStreamReader& reader, int depth) {
    for (int open = 1; open > 0;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth + open > MAX_ELEMENT_DEPTH) // the new element's depth
                ThrowAt(reader, DocumentText::tr("its elements are nested more than %1 deep.")
                                    .arg(MAX_ELEMENT_DEPTH));
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            --open;
            break;
        case QXmlStreamReader::EntityReference:
            ThrowEntityReference(reader);
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            ThrowParseError(reader);
        case QXmlStreamReader::DTD:
            ThrowMisplacedDtd(reader);
        default:
            break;
        }
    }
}

void ReadFieldText(QXmlStreamReader& reader, QAnyStringView element, QString& text) {
    // A text node is a run of plain text (entity references of the five
    // predefined entities included); a CDATA section is a node of its own,
    // and a comment or processing instruction ends the run before it. Nodes
    // of white space only do not count.
    text.resize(0);
    QString spare;         // a node read after one already counts
    bool haveText = false; // text holds a node that counts
    bool inNode = false;   // a node is being read
    bool inPlainText = false;
    const auto node = [&]() -> QString& { return haveText ? spare : text; };
    const auto endNode = [&] {
        if (!inNode)
            return;
        inNode = false;
        if (IsXmlWhiteSpace(node())) {
            node().resize(0);
        } else if (haveText) {
            ThrowAt(reader, DocumentText::tr("the element \"%1\" holds more than one text node.")
                                .arg(element.toString()));
        } else {
            haveText = true;
        }
    };
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            if (!inPlainText || reader.isCDATA()) {
                endNode();
                inNode = true;
                inPlainText = !reader.isCDATA();
            }
            node().append(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            endNode();
            RepairLoneSurrogates(text);
            return;
        case QXmlStreamReader::StartElement:
            ThrowAt(reader, DocumentText::tr("the element \"%1\" holds the element \"%2\"; it may "
                                             "hold text only.")
                                .arg(element.toString(), reader.qualifiedName()));
        case QXmlStreamReader::EntityReference:
            ThrowEntityReference(reader);
        case QXmlStreamReader::Invalid:
            ThrowParseError(reader);
        case QXmlStreamReader::DTD:
            ThrowMisplacedDtd(reader);
        default:
            inPlainText = false;
            break;
        }
    }
}

QString ReadFieldText(QXmlStreamReader& reader, QAnyStringView element) {
    QString text;
    ReadFieldText(reader, element, text);
    return text;
}

void CheckDtd(const QXmlStreamReader& reader) {
    if (!reader.entityDeclarations().isEmpty())
        ThrowAt(reader, DocumentText::tr("its document type declares entities, which are never "
                                         "expanded."));
}

void ThrowIfReaderFailed(const QXmlStreamReader& reader) {
    if (reader.hasError())
        ThrowParseError(reader);
}

void ReadToEndOfDocument(QXmlStreamReader& reader) {
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Invalid:
            ThrowParseError(reader);
        case QXmlStreamReader::DTD:
            ThrowMisplacedDtd(reader);
        default:
            break;
        }
    }
}

bool ReadToDocumentElement(QXmlStreamReader& reader) {
    bool seenDtd = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::DTD:
            if (std::exchange(seenDtd, true))
                ThrowMisplacedDtd(reader);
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
