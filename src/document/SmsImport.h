#pragma once

#include "document/PhoneView.h"

#include <QString>
#include <functional>

class QIODevice;
class QXmlStreamReader;

namespace trv {

class Connection;
class Statement;
class SyncSmsObj;

// What reading a message document hands out, in document order.
struct SmsDocumentSink {
    // One record of an "sms" element; the object is reused for the next.
    std::function<void(SyncSmsObj& record)> record;
    // The text of a "terminalId" element.
    std::function<void(const QString& terminalId)> terminalId;
};

struct SmsDocumentTally {
    qint64 records = 0;                  // records handed out
    qint64 repairs = 0;                  // characters mended (see SurrogateRepairDevice)
    PhoneView view = PhoneView::NotSaid; // what the "view" element says
};

// Reads the message document on device (open for reading) as a stream, so
// memory stays flat whatever its size. Numeric references to halves of a
// surrogate pair, as Android's XML writer spells emoji, are mended first.
//
// Refused with DocumentError: a document that does not parse (to its very
// end), one that declares entities in a DTD or refers to one (nothing
// outside the file is ever read and no declared entity is expanded), and a
// field or "terminalId" element that holds an element or more than one text
// node, UTF-32, UTF-16 of an odd length, a document type declaration
// anywhere but once before the document element, and elements nested deeper
// than MAX_ELEMENT_DEPTH. A lone UTF-16 surrogate in a field is taken as
// U+FFFD. Whatever the sink was handed before stays handed.
SmsDocumentTally ReadSmsDocument(QIODevice& device, const SmsDocumentSink& sink);

// Imports the message document at path into the store: one SmsTable row per
// record of every "sms" element, in document order, and the text of every
// "terminalId" element into SmsTerId of SyncMainTable row 1.
//
// Rows go into the caller's open transaction (the load replaces the tables in
// one); with none open, the import makes its own. Either way nothing is
// committed row by row, and a failure raises DocumentError (StoreError when
// the store refuses a row), so the caller's roll-back loses nothing.
SmsDocumentTally ImportSmsFile(const QString& path, Connection& connection);
// The same from a device open for reading, at its start.
SmsDocumentTally ImportSmsDocument(QIODevice& document, Connection& connection);

// Turns the record element at the reader's position (a start element) into
// one row written through insert, a statement of SyncSmsObj::GetInsertStr().
// Leaves the reader on the record's end element.
void ImportSmsNode(QXmlStreamReader& reader, Statement& insert);

} // namespace trv
