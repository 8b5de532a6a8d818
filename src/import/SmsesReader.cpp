#include "import/SmsesReader.h"

#include "document/DocumentError.h"
#include "document/SurrogateRepairDevice.h"
#include "document/XmlText.h"
#include "import/Base64Text.h"
#include "import/ImportError.h"
#include "import/ImportText.h"
#include "import/PartDataFilter.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace trv {
namespace {

constexpr int ADDR_FROM = 137;
constexpr int ADDR_TO = 151;
constexpr int ADDR_CC = 130;
constexpr int ADDR_BCC = 129;
constexpr qint32 FOLDER_INBOX = 1;

// An attribute's value, "null" read as empty.
QString Value(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
    const QStringView value = attributes.value(name);
    return value == u"null" ? QString() : value.toString();
}

class SmsesParser {
public:
    SmsesParser(QXmlStreamReader& reader, PartDataFilter& partData, const ImportSink& sink)
        : reader_(reader), partData_(partData), sink_(sink) {}

    void readRoot() {
        if (reader_.name() != u"smses")
            fail(ImportText::tr("its root element is \"%1\", not \"smses\".").arg(reader_.name()));
        while (next()) {
            const QStringView name = reader_.name();
            if (name == u"sms")
                readSms();
            else if (name == u"mms")
                readMms();
            else
                skip();
        }
    }

    // The line is where the reader stands now, so call it before reading on.
    [[noreturn]] void fail(const QString& what) const {
        throw ImportError(ImportText::tr("The backup is refused at line %1: %2")
                              .arg(reader_.lineNumber())
                              .arg(what));
    }

private:
    bool next() {
        try {
            return NextChildElement(reader_);
        } catch (const DocumentError&) {
            fail(ImportText::tr("it is not well-formed XML (%1).").arg(reader_.errorString()));
        }
    }

    // skipCurrentElement() returns nothing, so an error inside the skipped element shows only in
    // hasError().
    void skip() {
        reader_.skipCurrentElement();
        if (reader_.hasError())
            fail(ImportText::tr("it is not well-formed XML (%1).").arg(reader_.errorString()));
    }

    // Date and folder of the record; false (refused) when either is missing.
    bool takeDateAndFolder(const QXmlStreamAttributes& a, QLatin1StringView folderName) {
        // The date is checked first and returns at once, so a record lacking both is refused once,
        // for its date.
        if (!ParseDate(a.value(QLatin1StringView("date")), 1, message_.dateMs)) {
            sink_.refused(RefusedNoDate());
            return false;
        }
        if (!ParseFolder(a.value(folderName), message_.folder)) {
            sink_.refused(RefusedFolder());
            return false;
        }
        return true;
    }

    void takeCommon(const QXmlStreamAttributes& a) {
        message_.read = Value(a, QLatin1StringView("read"));
        message_.locked = Value(a, QLatin1StringView("locked"));
        message_.contactName = Value(a, QLatin1StringView("contact_name"));
        if (message_.contactName == u"(Unknown)")
            message_.contactName.clear();
    }

    void readSms() {
        // Taken before skip(), which moves the reader off the start tag and its attributes.
        const QXmlStreamAttributes a = reader_.attributes();
        skip();
        message_ = {};
        if (!takeDateAndFolder(a, QLatin1StringView("type")))
            return;
        takeCommon(a);
        message_.address = Value(a, QLatin1StringView("address"));
        message_.body = a.value(QLatin1StringView("body")).toString();
        message_.status = Value(a, QLatin1StringView("status"));
        message_.protocol = Value(a, QLatin1StringView("protocol"));
        sink_.message(message_);
    }

    void readMms() {
        const QXmlStreamAttributes a = reader_.attributes();
        message_ = {};
        message_.mms = true;
        message_.mmsHeader.mId = Value(a, QLatin1StringView("m_id"));
        message_.mmsHeader.subject = Value(a, QLatin1StringView("sub"));
        message_.mmsHeader.messageType = Value(a, QLatin1StringView("m_type"));
        texts_.clear();
        from_.clear();
        to_.clear();
        while (next()) {
            if (reader_.name() == u"parts")
                readChildren(u"part", [this] { takePart(); });
            else if (reader_.name() == u"addrs")
                readChildren(u"addr", [this] { takeAddr(); });
            else
                skip();
        }
        if (!takeDateAndFolder(a, QLatin1StringView("msg_box")))
            return;
        takeCommon(a);
        message_.body = texts_.join(QLatin1Char('\n'));
        const QString listed = Value(a, QLatin1StringView("address"));
        if (message_.folder == FOLDER_INBOX)
            message_.address = from_.isEmpty() ? listed : from_;
        else
            message_.address = to_.isEmpty() ? listed : to_.join(QLatin1Char('~'));
        sink_.message(message_);
    }

    // take() may only look at the child's attributes and must not move the reader, because skip()
    // then consumes that same child.
    template <typename Take> void readChildren(QStringView childName, Take take) {
        while (next()) {
            if (reader_.name() == childName)
                take();
            skip();
        }
    }

    // Every part is kept: the layout and text parts with their text, the
    // others with their bytes, decoded from "data". One whose bytes are
    // missing or not base64 is kept empty and marked unreadable.
    void takePart() {
        const QXmlStreamAttributes a = reader_.attributes();
        ImportedPart& imported = message_.parts.emplace_back();
        MmsPart& part = imported.part;
        part.seq = a.value(QLatin1StringView("seq")).toInt();
        part.contentType = Value(a, QLatin1StringView("ct"));
        part.name = Value(a, QLatin1StringView("name"));
        part.fileName = Value(a, QLatin1StringView("fn"));
        part.charset = Value(a, QLatin1StringView("chset"));
        part.contentId = Value(a, QLatin1StringView("cid"));
        part.contentLocation = Value(a, QLatin1StringView("cl"));
        const QStringView data = a.value(QLatin1StringView("data"));
        std::optional<PartDataFilter::Data> taken = partData_.take(data);
        if (!taken && !data.isEmpty() && data != u"null") {
            // A file the filter passed untouched: its value is here whole.
            QByteArray bytes;
            const bool base64 = decodeBase64(data, bytes);
            taken = PartDataFilter::Data{PartBytes(std::move(bytes)), base64};
        }
        if (taken && !taken->none) {
            // Bytes over the cap are counted, not held: the merge refuses them.
            const bool overCap = !taken->bytes.held() && taken->bytes.size() > partData_.partCap();
            if (taken->base64 && (taken->bytes.held() || overCap)) {
                imported.bytes = std::move(taken->bytes);
                part.size = imported.bytes.size();
            } else {
                part.unreadable = true;
            }
            return;
        }
        part.text = Value(a, QLatin1StringView("text"));
        if (isTextPart(part) && !isLayoutPart(part)) {
            if (!part.text.isEmpty())
                texts_ << part.text;
        } else if (!isLayoutPart(part) && part.text.isEmpty()) {
            part.unreadable = true;
        }
    }

    void takeAddr() {
        const QXmlStreamAttributes a = reader_.attributes();
        const QString address = Value(a, QLatin1StringView("address"));
        const int type = a.value(QLatin1StringView("type")).toInt();
        if (!address.isEmpty() &&
            (type == ADDR_FROM || type == ADDR_TO || type == ADDR_CC || type == ADDR_BCC))
            message_.addresses.push_back({address, type});
        if (address.isEmpty() || address == u"insert-address-token")
            return;
        if (type == ADDR_FROM)
            from_ = address;
        else if (type == ADDR_TO || type == ADDR_CC || type == ADDR_BCC)
            to_ << address;
    }

    QXmlStreamReader& reader_;
    PartDataFilter& partData_;
    const ImportSink& sink_;
    // Scratch state of the current record, reused between records; what readSms and readMms don't
    // reset would leak into the next message.
    ImportedMessage message_;
    QStringList texts_;
    QString from_;
    QStringList to_;
};

// readRoot stops at the root's end tag, so damage after it is only noticed by reading on.
void ReadToEnd(QXmlStreamReader& reader, const SmsesParser& parser) {
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Invalid)
            parser.fail(
                ImportText::tr("it is not well-formed XML (%1).").arg(reader.errorString()));
    }
}

} // namespace

ReadTally ReadSmsesXml(QIODevice& device, const ImportSink& sink, qint64 partCap) {
    // The parts' data leave the stream before the value limit watches it.
    PartDataFilter partData(&device, partCap);
    SurrogateRepairDevice mended(&partData);
    mended.setSourceOffsets([&](qint64 offset) { return partData.sourceOffset(offset); });
    QXmlStreamReader reader(&mended);
    reader.setNamespaceProcessing(false);
    SmsesParser parser(reader, partData, sink);
    // The device knows better when it cut the reading or met bytes that are
    // not UTF-8.
    const auto deviceFault = [&] {
        if (const QString fault = mended.readingFault(reader.documentEncoding()); !fault.isEmpty())
            parser.fail(fault + QLatin1Char('.'));
    };
    try {
        bool root = false;
        try {
            root = ReadToDocumentElement(reader);
        } catch (const DocumentError&) {
            parser.fail(ImportText::tr("it is not well-formed XML or declares entities (%1).")
                            .arg(reader.errorString()));
        }
        if (!root)
            parser.fail(ImportText::tr("it holds no element."));
        parser.readRoot();
        ReadToEnd(reader, parser);
    } catch (const ImportError&) {
        deviceFault();
        throw;
    }
    deviceFault();
    return {mended.repairs()};
}

} // namespace trv
