#pragma once

#include <QAnyStringView>
#include <QString>

class QXmlStreamReader;

// Reading helpers shared by the document import and the outgoing build.
namespace trv {

// The deepest nesting of elements a document may have, its document element
// counting as 1. The message document needs 4; the cap keeps a hostile one
// from holding the parser for ever.
inline constexpr int MAX_ELEMENT_DEPTH = 256;

// Reads tokens up to the next child element of the current element: true on
// its start element, false on the current element's end. Text, comments and
// processing instructions in between are skipped.
bool NextChildElement(QXmlStreamReader& reader);

// Skips the element whose start the reader is on, at depth (its own, the
// document element being 1), leaving the reader on its end. Refuses nesting
// past MAX_ELEMENT_DEPTH, a document type declaration and entity references.
void SkipElement(QXmlStreamReader& reader, int depth);

// The text of the element whose start the reader is on (its name given for
// the error message), leaving the reader on its end. Text nodes that hold
// only white space are dropped; an element holding a child element or more
// than one text node is refused. A UTF-16 surrogate without its partner
// becomes U+FFFD.
QString ReadFieldText(QXmlStreamReader& reader, QAnyStringView element);
// The same into text, whose allocation is reused (for reading many fields).
void ReadFieldText(QXmlStreamReader& reader, QAnyStringView element, QString& text);

// Refuses a DTD that declares entities: expanding them is how a small file
// becomes a huge one, and an external one would read outside the document.
void CheckDtd(const QXmlStreamReader& reader);

// Raises the reader's parse error, if it has one.
void ThrowIfReaderFailed(const QXmlStreamReader& reader);

// Reads up to the document element's start: false when there is none. A
// second document type declaration is refused.
bool ReadToDocumentElement(QXmlStreamReader& reader);

// Reads what follows the document element: it must be well-formed too, and
// holds no document type declaration.
void ReadToEndOfDocument(QXmlStreamReader& reader);

} // namespace trv
