#include "transfer/SmsImport.h"

#include "store/Connection.h"
#include "store/UDataBaseFun.h"
#include "transfer/DocumentEncoding.h"
#include "transfer/SmsFields.h"
#include "transfer/SyncSmsObj.h"
#include "transfer/TransferError.h"
#include "transfer/XmlText.h"

#include <QFile>
#include <QXmlStreamReader>
#include <optional>
#include <sqlite3.h>

namespace trv {
namespace {

// One record object and one text buffer serve every record: their
// allocations are reused rather than made again for each field.
void ImportRecord(QXmlStreamReader& reader, Statement& insert, SyncSmsObj& record, QString& text) {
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
    record.BindInsert(insert);
    insert.run();
}

void ImportRecords(QXmlStreamReader& reader, Statement& insert) {
    SyncSmsObj record;
    QString text;
    while (NextChildElement(reader))
        ImportRecord(reader, insert, record, text);
}

void ImportDocumentElement(QXmlStreamReader& reader, Connection& connection) {
    std::optional<Statement> insert;
    while (NextChildElement(reader)) {
        const QStringView name = reader.qualifiedName();
        if (name == SMS_LIST_ELEMENT) {
            if (!insert)
                insert.emplace(connection.prepare(SyncSmsObj::GetInsertStr()));
            ImportRecords(reader, *insert);
        } else if (name == TERMINAL_ID_ELEMENT) {
            UpdateSyncMainField(&connection, QStringLiteral("SmsTerId"),
                                ReadFieldText(reader, TERMINAL_ID_ELEMENT));
        } else {
            SkipElement(reader, 2);
        }
    }
}

// Refuses, before any parsing, an encoding no well-formed document of ours
// can have. The parser would read UTF-32 and drop the odd byte of UTF-16.
void CheckEncoding(QIODevice& document) {
    const QString refusal = EncodingRefusal(document.peek(4), document.size());
    if (!refusal.isEmpty())
        throw TransferError(
            QStringLiteral("The message document is refused: it is not well-formed XML (%1).")
                .arg(refusal));
}

} // namespace

void ImportSmsNode(QXmlStreamReader& reader, Statement& insert) {
    SyncSmsObj record;
    QString text;
    ImportRecord(reader, insert, record, text);
}

void ImportSmsFile(const QString& path, Connection& connection) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TransferError(QStringLiteral("The message document \"%1\" could not be opened: %2")
                                .arg(path, file.errorString()));
    ImportSmsDocument(file, connection);
}

void ImportSmsDocument(QIODevice& document, Connection& connection) {
    CheckEncoding(document);
    QXmlStreamReader reader(&document);
    // Names are compared as written: a prefixed name is simply another name.
    reader.setNamespaceProcessing(false);

    std::optional<Transaction> own;
    if (sqlite3_get_autocommit(connection.handle()))
        own.emplace(connection);
    if (ReadToDocumentElement(reader))
        ImportDocumentElement(reader, connection);
    // Whatever follows the document element must still be well-formed: a
    // file that does not parse to its end imports nothing.
    ReadToEndOfDocument(reader);
    if (own)
        own->commit();
}

} // namespace trv
