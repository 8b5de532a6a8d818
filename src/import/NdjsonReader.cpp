#include "import/NdjsonReader.h"

#include "import/ImportText.h"
#include "transfer/DocumentEncoding.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace trv {
namespace {

constexpr qint64 SECONDS_TO_MS = 1000;
constexpr qint32 FOLDER_INBOX = 1;

class NdjsonParser {
public:
    explicit NdjsonParser(const ImportSink& sink) : sink_(sink) {}

    void readLine(const QByteArray& line) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            sink_.refused(ImportText::tr("a line that is not a JSON object"));
            return;
        }
        const QJsonObject row = document.object();
        message_ = {};
        const bool mms =
            row.contains(QLatin1String("msg_box")) || row.contains(QLatin1String("__parts"));
        if (!ParseDate(text(row, "date"), mms ? SECONDS_TO_MS : 1, message_.dateMs)) {
            sink_.refused(RefusedNoDate());
            return;
        }
        if (!ParseFolder(text(row, mms ? "msg_box" : "type"), message_.folder)) {
            sink_.refused(RefusedFolder());
            return;
        }
        takeCommon(row);
        if (mms)
            takeMms(row);
        else
            takeSms(row);
        for (QString* value : {&message_.address, &message_.body, &message_.contactName})
            repairs_ += RepairLoneSurrogates(*value);
        sink_.message(message_);
    }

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

    void takeMms(const QJsonObject& row) {
        message_.mms = true;
        QStringList texts;
        for (const QJsonValue& value : row.value(QLatin1String("__parts")).toArray()) {
            const QJsonObject part = value.toObject();
            const QString type = text(part, "ct");
            if (text(part, "seq") == u"-1" || type == u"application/smil")
                continue;
            if (type.startsWith(u"text/plain") && part.contains(QLatin1String("text"))) {
                if (const QString t = text(part, "text"); !t.isEmpty())
                    texts << t;
                continue;
            }
            ++message_.attachmentsLeftOut;
        }
        message_.body = texts.join(QLatin1Char('\n'));
        if (message_.folder == FOLDER_INBOX) {
            const QJsonObject sender = row.value(QLatin1String("__sender_address")).toObject();
            message_.address = text(sender, "address");
            message_.contactName = text(sender, "__display_name");
            return;
        }
        const QJsonArray recipients = row.value(QLatin1String("__recipient_addresses")).toArray();
        QStringList addresses;
        for (const QJsonValue& value : recipients)
            addresses << text(value.toObject(), "address");
        addresses.removeAll(QString());
        message_.address = addresses.join(QLatin1Char('~'));
        if (recipients.size() == 1)
            message_.contactName = text(recipients.first().toObject(), "__display_name");
    }

    const ImportSink& sink_;
    ImportedMessage message_;
    qint64 repairs_ = 0;
};

} // namespace

ReadTally ReadNdjson(QIODevice& device, const ImportSink& sink) {
    NdjsonParser parser(sink);
    while (!device.atEnd()) {
        const QByteArray line = device.readLine().trimmed();
        if (!line.isEmpty())
            parser.readLine(line);
    }
    return {parser.repairs()};
}

} // namespace trv
