#include "document/SmsImport.h"

#include "document/DocumentEncoding.h"
#include "document/DocumentError.h"
#include "document/DocumentText.h"
#include "document/SmsFields.h"
#include "document/SurrogateRepairDevice.h"
#include "document/SyncSmsObj.h"
#include "document/XmlText.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

#include <QFile>
#include <QXmlStreamReader>
#include <optional>
#include <sqlite3.h>

namespace trv {
namespace {

// One record object and one text buffer serve every record: their
// allocations are reused rather than made again for each field.
void ReadRecord(QXmlStreamReader& reader, SyncSmsObj& record, QString& text) {
    record.Reset();
    int expected = 0;
    while (NextChildElement(reader)) {
        const int field = SmsFieldIndex(reader.qualifiedName(), expected);
        expected = field + 1;
        if (field >= 0) {
            ReadFieldText(reader, SMS_FIELD_ELEMENTS[field], text);
        } else {
            // Only a name outside the table is copied; an error message needs it.
            const QString other = reader.qualifiedName().toString();
            ReadFieldText(reader, other, text);
        }
        if (!text.isEmpty())
            record.TakeField(field, text);
    }
}

class DocumentReader {
public:
    DocumentReader(QXmlStreamReader& reader, const SmsDocumentSink& sink)
        : reader_(reader), sink_(sink) {}

    qint64 readDocumentElement() {
        while (NextChildElement(reader_)) {
            const QStringView name = reader_.qualifiedName();
            if (name == SMS_LIST_ELEMENT) {
                readRecords();
            } else if (name == TERMINAL_ID_ELEMENT) {
                const QString id = ReadFieldText(reader_, TERMINAL_ID_ELEMENT);
                if (sink_.terminalId)
                    sink_.terminalId(id);
            } else if (name == VIEW_ELEMENT) {
                view_ = PhoneViewFromText(ReadFieldText(reader_, VIEW_ELEMENT));
            } else {
                SkipElement(reader_, 2);
            }
        }
        return records_;
    }
    PhoneView view() const { return view_; }

private:
    void readRecords() {
        while (NextChildElement(reader_)) {
            ReadRecord(reader_, record_, text_);
            ++records_;
            sink_.record(record_);
        }
    }

    QXmlStreamReader& reader_;
    const SmsDocumentSink& sink_;
    SyncSmsObj record_;
    QString text_;
    qint64 records_ = 0;
    PhoneView view_ = PhoneView::NotSaid;
};

// Refuses, before any parsing, an encoding no well-formed document of ours
// can have. The parser would read UTF-32 and drop the odd byte of UTF-16.
void CheckEncoding(QIODevice& document) {
    const QString refusal = EncodingRefusal(document.peek(4), document.size());
    if (!refusal.isEmpty())
        throw DocumentError(
            DocumentText::tr("The message document is refused: it is not well-formed XML (%1).")
                .arg(refusal));
}

// Says what the device in front of the parser found, when it found more
// than the parser can tell.
void RefuseForDeviceFault(const SurrogateRepairDevice& mended, const QXmlStreamReader& reader) {
    if (const QString fault = mended.readingFault(reader.documentEncoding()); !fault.isEmpty())
        throw DocumentError(DocumentText::tr("The message document is refused at line %1: %2.")
                                .arg(reader.lineNumber())
                                .arg(fault));
}

} // namespace

void ImportSmsNode(QXmlStreamReader& reader, Statement& insert) {
    SyncSmsObj record;
    QString text;
    ReadRecord(reader, record, text);
    record.BindInsert(insert);
    insert.run();
}

SmsDocumentTally ReadSmsDocument(QIODevice& device, const SmsDocumentSink& sink) {
    CheckEncoding(device);
    SurrogateRepairDevice mended(&device);
    QXmlStreamReader reader(&mended);
    // Names are compared as written: a prefixed name is simply another name.
    reader.setNamespaceProcessing(false);
    SmsDocumentTally tally;
    try {
        if (ReadToDocumentElement(reader)) {
            DocumentReader document(reader, sink);
            tally.records = document.readDocumentElement();
            tally.view = document.view();
        }
        // Whatever follows the document element must still be well-formed: a
        // file that does not parse to its end imports nothing.
        ReadToEndOfDocument(reader);
    } catch (const DocumentError&) {
        RefuseForDeviceFault(mended, reader);
        throw;
    }
    RefuseForDeviceFault(mended, reader);
    tally.repairs = mended.repairs();
    return tally;
}

SmsDocumentTally ImportSmsFile(const QString& path, Connection& connection) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentError(DocumentText::tr("The message document \"%1\" could not be opened: %2")
                                .arg(path, file.errorString()));
    return ImportSmsDocument(file, connection);
}

SmsDocumentTally ImportSmsDocument(QIODevice& document, Connection& connection) {
    std::optional<Transaction> own;
    if (sqlite3_get_autocommit(connection.handle()))
        own.emplace(connection);
    std::optional<Statement> insert;
    const SmsDocumentTally tally = ReadSmsDocument(
        document, {[&](SyncSmsObj& record) {
                       if (!insert)
                           insert.emplace(connection.prepare(SyncSmsObj::GetInsertStr()));
                       record.BindInsert(*insert);
                       insert->run();
                   },
                   [&](const QString& terminalId) {
                       UpdateSyncMainField(&connection, QStringLiteral("SmsTerId"), terminalId);
                   }});
    if (own)
        own->commit();
    return tally;
}

} // namespace trv
