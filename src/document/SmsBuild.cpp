#include "document/SmsBuild.h"

#include "document/CrLfDevice.h"
#include "document/DocumentError.h"
#include "document/DocumentText.h"
#include "document/SmsFields.h"
#include "document/XmlText.h"
#include "store/Connection.h"
#include "store/MessageRow.h"
#include "store/MessageRowReader.h"
#include "store/MmsTables.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace trv {
namespace {

constexpr char UTF8_MARK[] = "\xEF\xBB\xBF";
constexpr int INDENT_SPACES = 2;

QString TerminalId(Connection& connection) {
    Statement query =
        connection.prepare(QStringLiteral("select SmsTerId from SyncMainTable where RecID = 1"));
    return query.step() ? query.text(0) : QString();
}

void WriteRecord(QXmlStreamWriter& writer, const MessageRow& row) {
    const QString type = row.typeTag ? QString::number(*row.typeTag) : QString();
    // In the order of SMS_FIELD_ELEMENTS; the phone gets back its own date text.
    const QString* values[SMS_FIELD_COUNT] = {
        &row.address, &row.body,   &row.dateOrgStr, &row.errorCode, &row.idStr,
        &row.locked,  &row.person, &row.protocol,   &row.read,      &row.replyPathPresent,
        &row.seen,    &row.status, &row.threadId,   &type};
    writer.writeStartElement(SMS_RECORD_ELEMENT);
    for (int i = 0; i < SMS_FIELD_COUNT; ++i)
        writer.writeTextElement(SMS_FIELD_ELEMENTS[i], *values[i]);
    writer.writeEndElement();
}

void WriteMessages(QXmlStreamWriter& writer, Connection& connection) {
    const QString terminalId = TerminalId(connection);
    writer.writeStartElement(SMS_LIST_ELEMENT);
    // The document carries SMS only: an MMS stays on this computer rather
    // than reach the phone as an SMS of its joined text.
    Statement query = connection.prepare(
        QStringLiteral("select %1 from SmsTable where %2")
            .arg(QLatin1String(MESSAGE_ROW_COLUMNS), smsOnlyCondition(connection)));
    MessageRow row;
    while (query.step()) {
        FillMessageRow(query, row);
        WriteRecord(writer, row);
    }
    writer.writeEndElement();
    writer.writeTextElement(TERMINAL_ID_ELEMENT, terminalId);
}

bool IsWhiteSpaceText(const QXmlStreamReader& reader) {
    return reader.isCharacters() && reader.isWhitespace();
}

// Copies the template token by token, appending the messages as the last
// children of its document element.
void CopyTemplate(QXmlStreamReader& reader, QXmlStreamWriter& writer, Connection& connection) {
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        case QXmlStreamReader::DTD:
            CheckDtd(reader);
            writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::EndElement:
            if (--depth == 0)
                WriteMessages(writer, connection);
            writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::Invalid:
            ThrowIfReaderFailed(reader);
            break;
        default:
            if (!IsWhiteSpaceText(reader))
                writer.writeCurrentToken(reader);
            break;
        }
    }
    ThrowIfReaderFailed(reader);
}

} // namespace

void BuildSmsFile(const QString& templatePath, const QString& outputPath, Connection& connection) {
    if (!QFileInfo(templatePath).isFile())
        return;
    QFile templ(templatePath);
    if (!templ.open(QIODevice::ReadOnly))
        throw DocumentError(DocumentText::tr("The template \"%1\" could not be read: %2")
                                .arg(templatePath, templ.errorString()));
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly))
        throw DocumentError(DocumentText::tr("The message document \"%1\" could not be written: %2")
                                .arg(outputPath, out.errorString()));
    out.write(UTF8_MARK, 3);
    CrLfDevice lines(&out);
    lines.open(QIODevice::WriteOnly);

    QXmlStreamReader reader(&templ);
    QXmlStreamWriter writer(&lines);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(INDENT_SPACES);
    CopyTemplate(reader, writer, connection);
    if (!lines.finish() || writer.hasError() || !out.commit())
        throw DocumentError(DocumentText::tr("The message document \"%1\" could not be written: %2")
                                .arg(outputPath, out.errorString()));
}

} // namespace trv
