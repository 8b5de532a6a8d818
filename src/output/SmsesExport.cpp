#include "output/SmsesExport.h"

#include "output/OutputError.h"
#include "output/OutputText.h"
#include "output/SmsesMmsElement.h"
#include "store/ContactNames.h"
#include "store/MessageRowReader.h"
#include "store/MmsReader.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace trv {
namespace {

const QString NULL_TEXT = QStringLiteral("null");

QString OrNull(const QString& text) {
    return text.isEmpty() ? NULL_TEXT : xmlSafeText(text);
}

void WriteSms(QXmlStreamWriter& xml, const MessageRow& row, ContactNameBook& names) {
    xml.writeEmptyElement(QStringLiteral("sms"));
    xml.writeAttribute(QStringLiteral("protocol"), OrNull(row.protocol));
    xml.writeAttribute(QStringLiteral("address"), xmlSafeText(row.address));
    xml.writeAttribute(QStringLiteral("date"), xmlSafeText(row.dateOrgStr));
    xml.writeAttribute(QStringLiteral("type"),
                       row.typeTag ? QString::number(*row.typeTag) : NULL_TEXT);
    xml.writeAttribute(QStringLiteral("subject"), NULL_TEXT);
    xml.writeAttribute(QStringLiteral("body"), xmlSafeText(row.body));
    xml.writeAttribute(QStringLiteral("toa"), NULL_TEXT);
    xml.writeAttribute(QStringLiteral("sc_toa"), NULL_TEXT);
    xml.writeAttribute(QStringLiteral("service_center"), NULL_TEXT);
    xml.writeAttribute(QStringLiteral("read"), OrNull(row.read));
    xml.writeAttribute(QStringLiteral("status"), OrNull(row.status));
    xml.writeAttribute(QStringLiteral("locked"), OrNull(row.locked));
    xml.writeAttribute(QStringLiteral("date_sent"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("readable_date"), xmlSafeText(row.dateStr));
    const QString name = names.nameOf(row.address);
    xml.writeAttribute(QStringLiteral("contact_name"),
                       name.isEmpty() ? QStringLiteral("(Unknown)") : xmlSafeText(name));
}

} // namespace

void WriteSmsesXml(Connection& connection, std::vector<qint64> recIds, QIODevice& device) {
    ContactNameBook names = ReadContactNames(connection);
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("smses"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(recIds.size()));
    MessageRowReader reader(connection, std::move(recIds));
    MmsReader mms(connection);
    MessageRow row;
    while (reader.next(row)) {
        if (const auto header = mms.header(row.recId)) {
            // The writer closes its open tag, and the element goes to the
            // device as it is, its parts' bytes a chunk at a time.
            xml.writeCharacters(QString());
            writeSmsesMms(device, row, *header, mms, xmlSafeText(names.nameOf(row.address)));
        } else {
            WriteSms(xml, row, names);
        }
        if (xml.hasError())
            throw OutputError(
                OutputText::tr("The export could not be written: %1").arg(device.errorString()));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())
        throw OutputError(
            OutputText::tr("The export could not be written: %1").arg(device.errorString()));
}

QByteArray SmsesSample(Connection& connection, std::vector<qint64> recIds) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer needs a device that is already open; the buffer then fills bytes directly.
    buffer.open(QIODevice::WriteOnly);
    WriteSmsesXml(connection, std::move(recIds), buffer);
    return bytes;
}

} // namespace trv
