#include "import/NdjsonReader.h"

#include "document/DocumentEncoding.h"
#include "document/ValueLimit.h"
#include "import/ImportError.h"
#include "import/ImportText.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace trv {
namespace {

constexpr qint64 SECONDS_TO_MS = 1000;
constexpr qint64 PIECE = 64 * 1024; // bytes of a line read at a time
constexpr qint32 FOLDER_INBOX = 1;

class NdjsonParser {
public:
    explicit NdjsonParser(const ImportSink& sink) : sink_(sink) {}

    // False when the line is the start of an object that the line ends
    // inside: the caller decides whether that is a file cut short (its last
    // line) or a broken row.
    bool readLine(const QByteArray& line) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError &&
            error.error != QJsonParseError::GarbageAtEnd && line.startsWith('{') &&
            (!line.endsWith('}') || error.offset >= line.size()))
            return false;
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            refuseLine();
            return true;
        }
        const QJsonObject row = document.object();
        message_ = {};
        const bool mms =
            row.contains(QLatin1String("msg_box")) || row.contains(QLatin1String("__parts"));
        if (!ParseDate(text(row, "date"), mms ? SECONDS_TO_MS : 1, message_.dateMs)) {
            sink_.refused(RefusedNoDate());
            return true;
        }
        if (!ParseFolder(text(row, mms ? "msg_box" : "type"), message_.folder)) {
            sink_.refused(RefusedFolder());
            return true;
        }
        takeCommon(row);
        if (mms)
            takeMms(row);
        else
            takeSms(row);
        for (QString* value : {&message_.address, &message_.body, &message_.contactName})
            repairs_ += RepairLoneSurrogates(*value);
        sink_.message(message_);
        return true;
    }

    void refuseLine() { sink_.refused(ImportText::tr("a line that is not a JSON object")); }

    qint64 repairs() const { return repairs_; }

private:
    // Values are strings in this layout; a number is taken as its digits.
    static QString text(const QJsonObject& row, const char* key) {
        const QJsonValue value = row.value(QLatin1String(key));
        return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
    }

    void takeCommon(const QJsonObject& row) {
        message_.read = text(row, "read");
        message_.seen = text(row, "seen");
        message_.locked = text(row, "locked");
    }

    void takeSms(const QJsonObject& row) {
        message_.address = text(row, "address");
        message_.body = text(row, "body");
        message_.status = text(row, "status");
        message_.protocol = text(row, "protocol");
        message_.errorCode = text(row, "error_code");
        message_.replyPathPresent = text(row, "reply_path_present");
        message_.contactName = text(row, "__display_name");
    }

    // Every part is kept with its description and text; one that names its
    // bytes in a file ("_data") is kept without them and marked unreadable
    // until a reader that has the file (the ZIP's data/ folder) gives them.
    void takeMms(const QJsonObject& row) {
        message_.mms = true;
        message_.mmsHeader.mId = text(row, "m_id");
        message_.mmsHeader.subject = text(row, "sub");
        message_.mmsHeader.messageType = text(row, "m_type");
        QStringList texts;
        for (const QJsonValue& value : row.value(QLatin1String("__parts")).toArray())
            takePart(value.toObject(), texts);
        message_.body = texts.join(QLatin1Char('\n'));
        const QJsonObject sender = row.value(QLatin1String("__sender_address")).toObject();
        takeAddress(sender, MMS_ROLE_FROM);
        const QJsonArray recipients = row.value(QLatin1String("__recipient_addresses")).toArray();
        for (const QJsonValue& value : recipients)
            takeAddress(value.toObject(), MMS_ROLE_TO);
        if (message_.folder == FOLDER_INBOX) {
            message_.address = text(sender, "address");
            message_.contactName = text(sender, "__display_name");
            return;
        }
        QStringList addresses;
        for (const QJsonValue& value : recipients)
            addresses << text(value.toObject(), "address");
        addresses.removeAll(QString());
        message_.address = addresses.join(QLatin1Char('~'));
        if (recipients.size() == 1)
            message_.contactName = text(recipients.first().toObject(), "__display_name");
    }

    void takePart(const QJsonObject& row, QStringList& texts) {
        ImportedPart& imported = message_.parts.emplace_back();
        MmsPart& part = imported.part;
        part.seq = text(row, "seq").toInt();
        part.contentType = text(row, "ct");
        part.name = text(row, "name");
        part.fileName = text(row, "fn");
        part.charset = text(row, "chset");
        part.contentId = text(row, "cid");
        part.contentLocation = text(row, "cl");
        part.text = text(row, "text");
        const QString file = text(row, "_data");
        if (isTextPart(part) && !isLayoutPart(part) && row.contains(QLatin1String("text"))) {
            if (!part.text.isEmpty())
                texts << part.text;
            return;
        }
        if (!file.isEmpty()) {
            // The file's own name stands in when the part has none.
            if (part.fileName.isEmpty() && part.name.isEmpty() && part.contentLocation.isEmpty())
                part.fileName = file.section(QLatin1Char('/'), -1);
            imported.dataFile = file;
            part.unreadable = true;
        } else if (!isLayoutPart(part) && part.text.isEmpty()) {
            part.unreadable = true;
        }
    }

    void takeAddress(const QJsonObject& row, qint32 defaultRole) {
        const QString address = text(row, "address");
        if (address.isEmpty())
            return;
        bool ok = false;
        const qint32 role = text(row, "type").toInt(&ok);
        message_.addresses.push_back({address, ok && role > 0 ? role : defaultRole});
    }

    const ImportSink& sink_;
    ImportedMessage message_;
    qint64 repairs_ = 0;
};

// The next line of device, read a piece at a time so that a line longer
// than MAX_VALUE_BYTES is refused as soon as it passes the limit, before it
// fills memory. False at the end of the device.
bool ReadBoundedLine(QIODevice& device, QByteArray& line, QByteArray& piece, qint64 number) {
    line.clear();
    if (device.atEnd())
        return false;
    piece.resize(PIECE);
    for (;;) {
        const qint64 n = device.readLine(piece.data(), PIECE);
        if (n <= 0)
            return !line.isEmpty();
        line.append(piece.constData(), n);
        if (line.endsWith('\n'))
            break;
        if (line.size() > MAX_VALUE_BYTES)
            throw ImportError(
                ImportText::tr("Line %1 of the NDJSON file is longer than %2, more than any "
                               "message holds; nothing was imported.")
                    .arg(number)
                    .arg(ValueLimitText()));
    }
    return true;
}

} // namespace

ReadTally ReadNdjson(QIODevice& device, const ImportSink& sink) {
    NdjsonParser parser(sink);
    QByteArray line;
    QByteArray piece;
    bool cut = false; // the last line read ends inside its object
    for (qint64 number = 1; ReadBoundedLine(device, line, piece, number); ++number) {
        const QByteArray trimmed = std::move(line).trimmed();
        if (trimmed.isEmpty())
            continue;
        // An object cut off with more lines after it is one broken row.
        if (cut)
            parser.refuseLine();
        cut = !parser.readLine(trimmed);
    }
    // The exporter ends every object on its line: a file whose last object
    // is open was cut short, and may have lost any number of rows after it.
    if (cut)
        throw ImportError(ImportText::tr("The NDJSON file ends inside a message: it is cut short. "
                                         "Nothing was imported."));
    return {parser.repairs()};
}

} // namespace trv
