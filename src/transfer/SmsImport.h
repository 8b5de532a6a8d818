#pragma once

#include <QString>

class QIODevice;
class QXmlStreamReader;

namespace trv {

class Connection;
class Statement;

// Imports the message document at path into the store: one SmsTable row per
// record of every "sms" element, in document order, and the text of every
// "terminalId" element into SmsTerId of SyncMainTable row 1.
//
// The document is read as a stream, so memory stays flat whatever its size.
// Rows go into the caller's open transaction (the load replaces the tables in
// one); with none open, the import makes its own. Either way nothing is
// committed row by row, and a failure raises TransferError (StoreError when
// the store refuses a row), so the caller's roll-back loses nothing.
//
// Refused: a document that does not parse, one that declares entities in a
// DTD or refers to one (nothing outside the file is ever read and no declared
// entity is expanded), a field or "terminalId" element that holds an
// element or more than one text node, UTF-32, UTF-16 of an odd length, a
// document type declaration anywhere but once before the document element,
// and elements nested deeper than MAX_ELEMENT_DEPTH. A lone UTF-16 surrogate
// in a field is taken as U+FFFD.
void ImportSmsFile(const QString& path, Connection& connection);
// The same from a device open for reading, at its start.
void ImportSmsDocument(QIODevice& document, Connection& connection);

// Turns the record element at the reader's position (a start element) into
// one row written through insert, a statement of SyncSmsObj::GetInsertStr().
// Leaves the reader on the record's end element.
void ImportSmsNode(QXmlStreamReader& reader, Statement& insert);

} // namespace trv
