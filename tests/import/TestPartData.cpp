#include "ImportFixture.h"
#include "document/ValueLimit.h"
#include "import/Base64Text.h"
#include "import/PartDataFilter.h"
#include "import/SmsesReader.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cstring>

using namespace trv;
using namespace importtest;

namespace {

// A buffer handed out at most step bytes a read, so the filter meets every
// cut a slow source can make.
class TrickleDevice : public QIODevice {
public:
    TrickleDevice(QByteArray bytes, qint64 step) : bytes_(std::move(bytes)), step_(step) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return pos_ >= bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min({maxSize, step_, qint64(bytes_.size()) - pos_});
        std::memcpy(data, bytes_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 step_;
    qint64 pos_ = 0;
};

// What a part's data value gives: "none", "bad" or the bytes in hex; from
// the filter's token when there is a filter, "untaken" when it left the
// value in place though it should not have.
QString DataOutcome(QStringView value, PartDataFilter* filter, bool tokens) {
    std::optional<PartDataFilter::Data> taken = filter ? filter->take(value) : std::nullopt;
    if (!taken && filter && tokens)
        return QStringLiteral("untaken");
    if (!taken) {
        if (value.isEmpty() || value == u"null")
            return QStringLiteral("none");
        QByteArray bytes;
        const bool base64 = decodeBase64(value, bytes);
        taken = PartDataFilter::Data{PartBytes(bytes), base64};
    }
    if (taken->none)
        return QStringLiteral("none");
    if (!taken->base64)
        return QStringLiteral("bad");
    return QString::fromLatin1(taken->bytes.readAll().toHex());
}

// The document as its XML reader sees it: each element with its attributes
// (a part's data by what it gives), each text, and "error" when it breaks.
QStringList Document(QIODevice& device, PartDataFilter* filter, bool tokens = true) {
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    QStringList seen;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            QString element = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                const bool data = reader.name() == u"part" && a.name() == u"data";
                element += QLatin1Char(' ') + a.name().toString() + QLatin1Char('=') +
                           (data ? DataOutcome(a.value(), filter, tokens) : a.value().toString());
            }
            seen << element;
        } else if (reader.isCharacters() || reader.isComment()) {
            seen << QLatin1Char('\'') + reader.text().toString() + QLatin1Char('\'');
        }
    }
    if (reader.hasError())
        seen << QStringLiteral("error");
    return seen;
}

QByteArray RandomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          size / qsizetype(sizeof(quint32)));
    return bytes;
}

} // namespace

// The base64 of MMS parts taken out of an <smses> stream as it passes.
class TestPartData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterKeepsTheDocument_data();
    void filterKeepsTheDocument();
    void largePartNeverReachesTheXmlReader();
    void passedDataIsLetGo();
    void bufferStaysSmall();
    void partSizeBoundedByTheCap_data();
    void partSizeBoundedByTheCap();
};

void TestPartData::filterKeepsTheDocument_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("tokens"); // false: the filter passes the file untouched
    const auto part = [](const QByteArray& attributes) {
        return "<smses><mms><parts><part " + attributes + "/></parts></mms></smses>";
    };
    // "iVBORw0KGgo=" is the 8 bytes every PNG starts with.
    QTest::newRow("plain") << part("seq=\"0\" ct=\"image/png\" data=\"iVBORw0KGgo=\"") << true;
    QTest::newRow("single quotes, data first")
        << part("data='iVBOR w0KGgo=' ct='image/png' text='null'") << true;
    QTest::newRow("line breaks, literal and referenced")
        << part("data=\"iVBOR\nw0K&#xD;&#xA;Gg&#10;o=\" ct=\"image/png\"") << true;
    QTest::newRow("a reference to a base64 character")
        << part("data=\"iVBOR&#119;0KGgo=\"") << true;
    QTest::newRow("a named reference is no base64") << part("data=\"iVB&amp;ORw0KGgo=\"") << true;
    QTest::newRow("a lone ampersand") << part("data=\"iVB&ORw0KGgo=\"") << true;
    QTest::newRow("not base64") << part("data=\"ab$d\"") << true;
    QTest::newRow("leading zeros in a reference")
        << part("data=\"iVBOR&#x000000000000000000000000000000077;0KGgo=\"") << true;
    QTest::newRow("the other quote inside") << part("data='iVBOR\"w0KGgo='") << true;
    QTest::newRow("non-ASCII UTF-8 inside") << part("data=\"iVBOR\xC3\xA9w0KGgo=\"") << true;
    QTest::newRow("a control byte inside") << part("data=\"iVBOR\x01w0KGgo=\"") << true;
    QTest::newRow("a reference to a control character")
        << part("data=\"iVBOR&#1;w0KGgo=\"") << true;
    QTest::newRow("a NUL inside a reference")
        << part(QByteArray("data=\"iVBOR&#x77\0\0;0KGgo=\"", 23)) << true;
    QTest::newRow("a number of another form") << part("data=\"iVBOR&#x0x77;0KGgo=\"") << true;
    QTest::newRow("a quote inside what looks like a reference")
        << part("data=\"iVBOR&w\" text=\";\"") << true;
    QTest::newRow("an entity none declared") << part("data=\"iVBOR&pic;w0KGgo=\"") << true;
    QTest::newRow("empty and null") << QByteArray("<smses><part data=\"\"/><part data=\"null\"/>"
                                                  "<part data=\"nul\"/><part data=\"nullAAAA\"/>"
                                                  "</smses>")
                                    << true;
    QTest::newRow("'>' and quotes in other values")
        << part("text=\"a > b 'c'\" cl='x\"y>' data=\"AAAA\" fn=\"z\"") << true;
    QTest::newRow("white space around the equals sign") << part("data = \"AAAA\"\n") << true;
    QTest::newRow("markup that holds a part's text")
        << QByteArray("<smses><!-- <part data=\"AAAA\"/> --><x><![CDATA[<part data=\"BBBB\"/>]]>"
                      "</x><?pi <part data=\"x\"?><part data=\"CCCC\">text</part></smses>")
        << true;
    QTest::newRow("elements named like a part")
        << QByteArray("<smses><parts data=\"AAAA\"/><partx data=\"BBBB\"/><part/></smses>") << true;
    QTest::newRow("a data attribute elsewhere")
        << QByteArray("<smses><mms data=\"AAAA\"/></smses>") << true;
    QTest::newRow("'<' inside the data") << part("data=\"AA<AA\"") << true;
    QTest::newRow("cut inside the data") << QByteArray("<smses><part data=\"AAAA") << true;
    QTest::newRow("data given twice") << part("data=\"AAAA\" data=\"BBBB\"") << true;
    QTest::newRow("no quote") << part("data=AAAA") << true;
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("Latin-1 is read as bytes")
        << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><smses><part text=\"\xE9\" "
                      "data=\"iVBORw0KGgo=\"/></smses>")
        << true;
    // In UTF-7 "+" begins other characters.
    QTest::newRow("UTF-7 passes untouched")
        << QByteArray("<?xml version='1.0' encoding='UTF-7'?><smses><part data=\"+AGE-\"/>"
                      "</smses>")
        << false;
    QTest::newRow("UTF-16 passes untouched")
        << QByteArray(utf16(QStringLiteral("<smses><part data=\"iVBORw0KGgo=\"/></smses>")))
        << false;
}

void TestPartData::filterKeepsTheDocument() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, tokens);
    QBuffer plain(&xml);
    plain.open(QIODevice::ReadOnly);
    const QStringList expected = Document(plain, nullptr);
    for (qint64 step : {1, 2, 3, 7, 65536}) {
        TrickleDevice source(xml, step);
        PartDataFilter filter(&source, qint64(1) << 20);
        QCOMPARE(Document(filter, &filter, tokens), expected);
    }
}

// A picture's text is decoded on the way: the XML reader is handed a token
// of a few bytes, and a picture this large waits in a file, not in memory.
void TestPartData::largePartNeverReachesTheXmlReader() {
    const QByteArray picture = RandomBytes(6 << 20);
    QByteArray xml = "<smses><mms><parts><part ct=\"image/jpeg\" data=\"" +
                     picture.toBase64(QByteArray::Base64Encoding) + "\"/></parts></mms></smses>";
    QBuffer source(&xml);
    source.open(QIODevice::ReadOnly);
    PartDataFilter filter(&source, qint64(100) << 20);
    const QByteArray passed = filter.readAll();
    QVERIFY2(passed.size() < 100, passed.constData());
    const std::optional<PartDataFilter::Data> taken = filter.take(u"#1");
    QVERIFY(taken && taken->base64);
    QCOMPARE(taken->bytes.memoryUsed(), 0);
    QCOMPARE(taken->bytes.size(), picture.size());
    QVERIFY(taken->bytes.readAll() == picture);
    QVERIFY(!filter.take(u"#1")); // handed over once
}

// The data of parts the reader passed by (one outside any message) do not
// wait for the file's end.
void TestPartData::passedDataIsLetGo() {
    QByteArray xml = "<smses><part data=\"AAAA\"/><mms><parts><part data=\"BBBB\"/>"
                     "<part data=\"CCCC\"/></parts></mms></smses>";
    QBuffer source(&xml);
    source.open(QIODevice::ReadOnly);
    PartDataFilter filter(&source, qint64(100) << 20);
    filter.readAll();
    QVERIFY(filter.take(u"#2"));
    QVERIFY(!filter.take(u"#1"));
    QVERIFY(filter.take(u"#3"));
}

namespace {

// The process's resident memory (field "VmRSS:") or its peak since the last
// reset (field "VmHWM:"), in KB.
qint64 StatusKb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void ResetPeakResident() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace

// Bytes once read leave the filter: memory stays flat however long the file.
void TestPartData::bufferStaysSmall() {
    constexpr qint64 SIZE = qint64(128) << 20;
    EndlessValueDevice source("<smses>", ' ', SIZE, "</smses>");
    PartDataFilter filter(&source, qint64(1) << 20);
    // Reads that do not line up with the filter's own slices.
    QByteArray slice(50'000, Qt::Uninitialized);
    const qint64 before = StatusKb("VmRSS:");
    ResetPeakResident();
    qint64 read = 0;
    for (qint64 n; (n = filter.read(slice.data(), slice.size())) > 0;)
        read += n;
    const qint64 grown = StatusKb("VmHWM:") - before;
    QCOMPARE(read, SIZE);
    QVERIFY(before > 0);
    QVERIFY2(grown < 32 * 1024, QByteArray::number(grown).constData());
}

// A part's data is bounded by the part cap, not by the limit on other
// values; a part over the cap keeps its size and the file reads on.
void TestPartData::partSizeBoundedByTheCap_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("held");
    QTest::newRow("longer than any other value, under the cap")
        << MAX_VALUE_BYTES + (1 << 20) << qint64(100) << true;
    QTest::newRow("over the cap") << qint64(3 << 20) << qint64(2) << false;
}

void TestPartData::partSizeBoundedByTheCap() {
    QFETCH(qint64, bytes);
    QFETCH(qint64, cap);
    QFETCH(bool, held);
    const QByteArray head = "<smses><mms date=\"1\" msg_box=\"1\"><parts><part seq=\"0\" "
                            "ct=\"image/jpeg\" name=\"big.jpg\" data=\"";
    const QByteArray tail = "\"/></parts></mms><sms date=\"2\" type=\"1\" body=\"after\"/></smses>";
    // "AAAA" is three zero bytes.
    const qint64 text = (bytes + 2) / 3 * 4;
    EndlessValueDevice source(head, 'A', head.size() + text + tail.size(), tail);
    Collected got;
    ReadSmsesXml(source, got.sink(), cap << 20);
    QCOMPARE(got.messages.size(), size_t(2));
    const ImportedPart& part = got.messages[0].parts.at(0);
    QVERIFY(!part.part.unreadable);
    QCOMPARE(part.part.size, text / 4 * 3);
    QCOMPARE(part.bytes.held(), held);
    if (held) {
        const std::unique_ptr<QIODevice> device = part.bytes.open();
        QVERIFY(device->seek(part.part.size - 3));
        QCOMPARE(device->readAll(), QByteArray(3, '\0'));
    }
    QCOMPARE(got.messages[1].body, QStringLiteral("after"));
}

QTEST_GUILESS_MAIN(TestPartData)
#include "TestPartData.moc"
