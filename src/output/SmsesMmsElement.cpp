#include "output/SmsesMmsElement.h"

#include "output/Base64Device.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "store/MmsReader.h"

#include <QIODevice>
#include <algorithm>

namespace trv {
namespace {

constexpr qint32 FOLDER_INBOX = 1;
const QString NULL_TEXT = QStringLiteral("null");

// An attribute value: markup and line breaks as references.
QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : xmlSafeText(text)) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\n':
            out += QLatin1String("&#10;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        case u'\t':
            out += QLatin1String("&#9;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

class ElementWriter {
public:
    explicit ElementWriter(QIODevice& device) : device_(device) {}

    void raw(const QString& text) { put(text.toUtf8()); }
    void attribute(const char* name, const QString& value) {
        raw(QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + Escaped(value) +
            QLatin1Char('"'));
    }
    void orNull(const char* name, const QString& value) {
        attribute(name, value.isEmpty() ? NULL_TEXT : value);
    }
    void put(const QByteArray& bytes) {
        if (device_.write(bytes) != bytes.size())
            fail();
    }
    [[noreturn]] void fail() const {
        throw OutputError(
            OutputText::tr("The export could not be written: %1").arg(device_.errorString()));
    }
    QIODevice& device() { return device_; }

private:
    QIODevice& device_;
};

void WritePart(ElementWriter& out, const MmsPart& part, MmsReader& reader) {
    out.raw(QStringLiteral("\n      <part"));
    out.attribute("seq", QString::number(part.seq));
    out.orNull("ct", part.contentType);
    out.orNull("name", part.name);
    out.orNull("chset", part.charset);
    out.orNull("cd", QString());
    out.orNull("fn", part.fileName);
    out.orNull("cid", part.contentId);
    out.orNull("cl", part.contentLocation);
    out.orNull("ctt_s", QString());
    out.orNull("ctt_t", QString());
    out.orNull("text", part.text);
    if (part.size > 0 && !part.unreadable) {
        out.raw(QStringLiteral(" data=\""));
        Base64Device base64(out.device());
        reader.copyBytes(part.partId, base64);
        if (!base64.finish())
            out.fail();
        out.raw(QStringLiteral("\""));
    }
    out.raw(QStringLiteral(" />"));
}

} // namespace

QString xmlSafeText(const QString& text) {
    QString safe = text;
    for (QChar& c : safe) {
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
            c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = QChar::ReplacementCharacter;
    }
    return safe;
}

void writeSmsesMms(QIODevice& device, const MessageRow& row, const MmsHeader& header,
                   MmsReader& reader, const QString& contactName) {
    ElementWriter out(device);
    const bool received = row.typeTag && *row.typeTag == FOLDER_INBOX;
    out.raw(QStringLiteral("\n  <mms"));
    out.attribute("date", row.dateOrgStr);
    out.attribute("ct_t", QStringLiteral("application/vnd.wap.multipart.related"));
    out.attribute("msg_box", row.typeTag ? QString::number(*row.typeTag) : NULL_TEXT);
    out.attribute("address", row.address);
    out.orNull("read", row.read);
    out.orNull("seen", row.seen);
    out.orNull("locked", row.locked);
    out.orNull("sub", header.subject);
    out.orNull("m_id", header.mId);
    out.attribute("m_type", header.messageType.isEmpty() ? QString::number(received ? 132 : 128)
                                                         : header.messageType);
    out.attribute("date_sent", QStringLiteral("0"));
    out.attribute("readable_date", row.dateStr);
    out.attribute("contact_name",
                  contactName.isEmpty() ? QStringLiteral("(Unknown)") : contactName);
    out.raw(QStringLiteral(">\n    <parts>"));
    const std::vector<MmsPart> parts = reader.parts(row.recId);
    for (const MmsPart& part : parts)
        WritePart(out, part, reader);
    // A reader that kept no parts leaves the text in the row alone: it goes
    // out as the message's text part.
    if (!row.body.isEmpty() && std::none_of(parts.begin(), parts.end(), isTextPart)) {
        MmsPart text;
        text.seq = parts.empty() ? 0 : parts.back().seq + 1;
        text.contentType = QStringLiteral("text/plain");
        text.charset = QStringLiteral("106");
        text.text = row.body;
        WritePart(out, text, reader);
    }
    out.raw(QStringLiteral("\n    </parts>\n    <addrs>"));
    for (const MmsAddress& address : reader.addresses(row.recId)) {
        out.raw(QStringLiteral("\n      <addr"));
        out.attribute("address", address.address);
        out.attribute("type", QString::number(address.role));
        out.attribute("charset", QStringLiteral("106"));
        out.raw(QStringLiteral(" />"));
    }
    out.raw(QStringLiteral("\n    </addrs>\n  </mms>"));
}

} // namespace trv
