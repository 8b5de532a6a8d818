#pragma once

#include <QAnyStringView>
#include <QString>

class QXmlStreamReader;

// Reading helpers shared by the document import and the outgoing build.
namespace trv {

// Reads tokens up to the next child element of the current element: true on
// its start element, false on the current element's end. Text, comments and
// processing instructions in between are skipped.
bool NextChildElement(QXmlStreamReader& reader);

// The text of the element whose start the reader is on (its name given for
// the error message), leaving the reader on its end. Text nodes that hold
// only white space are dropped; an element holding a child element or more
// than one text node is refused.
QString ReadFieldText(QXmlStreamReader& reader, QAnyStringView element);
// The same into text, whose allocation is reused (for reading many fields).
void ReadFieldText(QXmlStreamReader& reader, QAnyStringView element, QString& text);

// Refuses a DTD that declares entities: expanding them is how a small file
// becomes a huge one, and an external one would read outside the document.
void CheckDtd(const QXmlStreamReader& reader);

// Raises the reader's parse error, if it has one.
void ThrowIfReaderFailed(const QXmlStreamReader& reader);

// Reads up to the document element's start: false when there is none.
bool ReadToDocumentElement(QXmlStreamReader& reader);

} // namespace trv
