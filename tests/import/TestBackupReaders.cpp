#include "ImportFixture.h"
#include "document/SurrogateRepairDevice.h"
#include "document/ValueLimit.h"
#include "import/BackupImport.h"
#include "import/ContentQueryImport.h"
#include "import/ImportError.h"
#include "import/ImportFormat.h"
#include "import/NdjsonReader.h"
#include "import/SmsesReader.h"
#include "store/AddressKey.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTest>
#include <QXmlStreamReader>

using namespace trv;
using namespace importtest;

Q_DECLARE_METATYPE(trv::ImportFormat)
Q_DECLARE_METATYPE(importtest::ZipMethod)

// The backup readers on small files holding each format's quirks.
class TestBackupReaders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void surrogateRepair_data();
    void surrogateRepair();
    void repairReadsAreFilledToTheEnd();
    void detectFormat_data();
    void detectFormat();
    void addressKey_data();
    void addressKey();
    void smsesBackup();
    void smsesMmsShapes_data();
    void smsesMmsShapes();
    void ndjsonExport();
    void ndjsonInZip();
    void wholeEntryOfABigZip_data();
    void wholeEntryOfABigZip();
    void contentQueryOutput_data();
    void contentQueryOutput();
    void brokenFilesAreRefused_data();
    void brokenFilesAreRefused();
    void ndjsonRowsRefusedOneByOne_data();
    void ndjsonRowsRefusedOneByOne();
    void overlongValuesAreRefused_data();
    void encodingsReadOrNamed_data();
    void encodingsReadOrNamed();
    void overlongValuesAreRefused();
};

// XML forbids a character reference to half a surrogate pair, so the parser would stop at these
// without the mending device. The repairs column counts mended places: a joined pair is 1, two
// lone halves are 2.
void TestBackupReaders::surrogateRepair_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("repairs");
    // Its halves are 55357 = 0xD83D and 56832 = 0xDE00: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600,
    // or 128512 in decimal.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString bad = QString(QChar::ReplacementCharacter);
    QTest::newRow("a decimal pair becomes one character")
        << QByteArray("<a>x&#55357;&#56832;y</a>") << "x" + smile + "y" << qint64(1);
    QTest::newRow("a hexadecimal pair too")
        << QByteArray("<a>&#xD83D;&#xde00;</a>") << smile << qint64(1);
    QTest::newRow("a lone high half becomes U+FFFD")
        << QByteArray("<a>a&#55357;b</a>") << "a" + bad + "b" << qint64(1);
    QTest::newRow("a lone low half becomes U+FFFD")
        << QByteArray("<a>&#56832;</a>") << bad << qint64(1);
    QTest::newRow("halves in the wrong order are two lone halves")
        << QByteArray("<a>&#56832;&#55357;</a>") << bad + bad << qint64(2);
    QTest::newRow("a high half before another reference")
        << QByteArray("<a>&#55357;&#233;</a>") << bad + QString(QChar(0xE9)) << qint64(1);
    QTest::newRow("a high half at the very end of an attribute")
        << QByteArray("<a b=\"&#55357;\"/>") << bad << qint64(1);
    // 128512 is already a whole character, so nothing is repaired. The escaped ampersand and
    // less-than sign must reach the parser still escaped, or they would become markup.
    QTest::newRow("other references pass unchanged")
        << QByteArray("<a>&#233;&amp;&#128512;&lt;</a>") << QString(QChar(0xE9)) + "&" + smile + "<"
        << qint64(0);
    // The device reads 64 KiB slices: a pair cut by a slice is still joined.
    for (int cut : {2, 9, 12}) {
        const QByteArray pair = "&#55357;&#56832;";
        // Puts the slice border inside the pair: 3 bytes of start tag, the padding and cut bytes
        // of the pair make exactly 65536. For cut 9 the padding is 65524. A reference is 8 bytes
        // long, so 2 falls inside the first, 9 just after the second's ampersand, and 12 among its
        // digits.
        const QByteArray pad(65536 - 3 - cut, 'p');
        QTest::addRow("a pair cut by a slice after %d bytes", cut)
            << "<a>" + pad + pair + "</a>" << QString::fromLatin1(pad) + smile << qint64(1);
    }
}

void TestBackupReaders::surrogateRepair() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, text);
    QFETCH(qint64, repairs);
    QBuffer source(&xml);
    source.open(QIODevice::ReadOnly);
    SurrogateRepairDevice mended(&source);
    QXmlStreamReader reader(&mended);
    QString seen;
    // The parser may hand out one run of text in several pieces, so they are joined in seen.
    // atEnd() also turns true on an error, which is why hasError() is asked after the loop.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters())
            seen += reader.text();
        if (reader.isStartElement() && reader.attributes().hasAttribute(QLatin1String("b")))
            seen += reader.attributes().value(QLatin1String("b"));
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(seen, text);
    QCOMPARE(mended.repairs(), repairs);
}

// The XML reader takes a read of a few bytes that end inside a UTF-8
// sequence for the end of the file: every read but the last is filled.
void TestBackupReaders::repairReadsAreFilledToTheEnd() {
    // 400,000 bytes span more than six slices of 64 KiB, so the device has to carry on across
    // slice borders while filling the 8192-byte reads.
    QByteArray xml = "<a>";
    while (xml.size() < 400'000)
        xml += "\xC3\xA9&#55357;&#56832;&amp;" + QByteArray(int(xml.size() % 13), 'x');
    xml += "</a>";
    QBuffer source(&xml);
    source.open(QIODevice::ReadOnly);
    SurrogateRepairDevice mended(&source);
    QList<qint64> reads;
    char buffer[8192];
    for (qint64 n; (n = mended.read(buffer, sizeof buffer)) > 0;)
        reads << n;
    // The last read holds what was left over and may be short. The size check keeps the comparison
    // from passing on a nearly empty list.
    reads.removeLast();
    QVERIFY(reads.size() > 20);
    QCOMPARE(reads.count(qint64(sizeof buffer)), reads.size());
}

void TestBackupReaders::detectFormat_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<ImportFormat>("format");
    QTest::newRow("smses backup") << ReadFixture("smses-quirks.xml") << ImportFormat::SmsesXml;
    QTest::newRow("ndjson file") << ReadFixture("messages-quirks.ndjson") << ImportFormat::Ndjson;
    QTest::newRow("ndjson after a byte-order mark and blank lines")
        << QByteArray("\xEF\xBB\xBF\n\n{\"a\":\"1\"}\n") << ImportFormat::Ndjson;
    QTest::newRow("zip") << MakeZip({{"messages.ndjson", "{}"}}) << ImportFormat::NdjsonZip;
    QTest::newRow("the program's message document")
        << ReadFixture("message-document.xml") << ImportFormat::MessageDocument;
    QTest::newRow("a message document holding only a terminal id")
        << QByteArray("<x><terminalId>T</terminalId></x>") << ImportFormat::MessageDocument;
    QTest::newRow("saved content query output")
        << ReadFixture("content-query.txt") << ImportFormat::ContentQuery;
    QTest::newRow("content query output with no messages")
        << QByteArray("No result found.\n") << ImportFormat::ContentQuery;
    QTest::newRow("a row heading without a column is no query output")
        << QByteArray("Row: 0 =1, body=x\n") << ImportFormat::Unknown;
    QTest::newRow("a later row first is no query output")
        << QByteArray("Row: 1 _id=1, body=x\n") << ImportFormat::Unknown;
    QTest::newRow("other XML") << QByteArray("<html><body>hi</body></html>")
                               << ImportFormat::Unknown;
    // The backup's root name is matched by case. A file that fails this can still be the message
    // document, which an sms or terminalId element gives away; mms alone, as in the next case,
    // does not.
    QTest::newRow("SMSES in capitals is no backup: any root with sms is the document")
        << QByteArray("<SMSES><sms/></SMSES>") << ImportFormat::MessageDocument;
    QTest::newRow("SMSES in capitals with mms is neither")
        << QByteArray("<SMSES><mms/></SMSES>") << ImportFormat::Unknown;
    QTest::newRow("plain text") << QByteArray("hello\n") << ImportFormat::Unknown;
    QTest::newRow("empty file") << QByteArray() << ImportFormat::Unknown;
}

void TestBackupReaders::detectFormat() {
    QFETCH(QByteArray, head);
    QFETCH(ImportFormat, format);
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    QCOMPARE(DetectImportFormat(buffer), format);
    // contentQueryOutput hands one device to detection and then to ReadBackup, which would miss
    // the start of the file had the position moved.
    QCOMPARE(buffer.pos(), 0); // nothing consumed
}

void TestBackupReaders::addressKey_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::newRow("spaces, dashes, brackets and plus are ignored") << "+1 (555) 010-0100"
                                                                   << "+1 (555) 010-0100"
                                                                   << "15550100100";
    QTest::newRow("a bare number is its digits") << "15550100100"
                                                 << "15550100100"
                                                 << "15550100100";
    QTest::newRow("a sender name stays as it is") << "BANK-2"
                                                  << "BANK-2"
                                                  << "BANK-2";
    QTest::newRow("a mail address stays as it is") << "a@b.example"
                                                   << "a@b.example"
                                                   << "a@b.example";
    QTest::newRow("group members in any order give one key") << "+1 555 0500~+1-555-0400"
                                                             << "+1 555 0500~+1-555-0400"
                                                             << "15550400~15550500";
    QTest::newRow("a group separated by spaces is stored with ~") << "+15550400 +15550500"
                                                                  << "+15550400~+15550500"
                                                                  << "15550400~15550500";
    QTest::newRow("a group is its set of members: order and repeats do not count")
        << "+15550500 +15550400 15550500"
        << "+15550500~+15550400~15550500"
        << "15550400~15550500";
    QTest::newRow("one number written in short groups is no group") << "+1 555 010 0100"
                                                                    << "+1 555 010 0100"
                                                                    << "15550100100";
    QTest::newRow("a word of too few digits makes it no group") << "5550100100 ext 12"
                                                                << "5550100100 ext 12"
                                                                << "5550100100 ext 12";
    QTest::newRow("members are trimmed, empty ones dropped") << " +15550400 ~~+15550500 "
                                                             << "+15550400~+15550500"
                                                             << "15550400~15550500";
}

void TestBackupReaders::addressKey() {
    QFETCH(QString, address);
    QFETCH(QString, stored);
    QFETCH(QString, key);
    QCOMPARE(StoredAddress(address), stored);
    QCOMPARE(AddressKey(address), key);
    // The stored spelling is the same party as the file's.
    QCOMPARE(AddressKey(stored), key);
}

void TestBackupReaders::smsesBackup() {
    QFile file(Fixture("smses-quirks.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Collected got;
    const ReadTally tally = ReadSmsesXml(file, got.sink());
    QCOMPARE(tally.repairs, 2); // one pair joined, one lone half
    QCOMPARE(got.refused, QStringList({RefusedNoDate(), RefusedFolder()}));
    QCOMPARE(got.messages.size(), size_t(5));

    const ImportedMessage& first = got.messages[0];
    QCOMPARE(first.address, "+1 (555) 010-0100");
    QCOMPARE(first.body, QString::fromUtf8("Smile \xF0\x9F\x98\x80 and & <tag> \"quoted\"\n"
                                           "second line"));
    QCOMPARE(first.dateMs, 1262304000000);
    QCOMPARE(first.folder, 1);
    QCOMPARE(first.status, "-1");
    QCOMPARE(first.contactName, "Ann Example");
    QVERIFY(!first.mms);

    const ImportedMessage& nulls = got.messages[1];
    QCOMPARE(nulls.body, "null"); // the text itself in a body
    QCOMPARE(nulls.protocol, QString());
    QCOMPARE(nulls.read, QString());
    QCOMPARE(nulls.contactName, QString()); // "(Unknown)" is no name
    QCOMPARE(nulls.folder, 2);

    QCOMPARE(got.messages[2].body, "lone " + QString(QChar::ReplacementCharacter) + " half");

    const ImportedMessage& received = got.messages[3];
    QVERIFY(received.mms);
    QCOMPARE(received.address, "+15550300");
    QCOMPARE(received.body, "Look at this");
    // Kept whole: the layout, the photo's bytes and the text, in the file's order.
    QCOMPARE(received.attachmentsLeftOut, 0);
    QCOMPARE(received.parts.size(), size_t(3));
    QCOMPARE(received.parts[0].part.text, "<smil><body></body></smil>");
    QCOMPARE(received.parts[1].bytes.readAll(), QByteArray::fromBase64("/9j/4AAQSkZJRgABAQ=="));
    QCOMPARE(received.parts[1].part.name, "photo.jpg");
    QCOMPARE(received.contactName, "Bo Sender");
    QCOMPARE(received.folder, 1);

    const ImportedMessage& sent = got.messages[4];
    QCOMPARE(sent.address, "+15550400~+15550500");
    QCOMPARE(sent.body, "Hello all\nsecond part");
    QCOMPARE(sent.folder, 2);
    QCOMPARE(sent.attachmentsLeftOut, 0);
    QCOMPARE(sent.contactName, QString());
}

namespace {

// "seq:type:what" for each part, what being the byte count, the text in
// quotes, or "unreadable".
QString PartsSummary(const ImportedMessage& message) {
    QStringList parts;
    for (const ImportedPart& imported : message.parts) {
        const MmsPart& part = imported.part;
        const QString what = part.unreadable ? QStringLiteral("unreadable")
                             : !imported.bytes.isEmpty()
                                 ? QString::number(imported.bytes.size()) + QLatin1Char('B')
                                 : QLatin1Char('\'') + part.text + QLatin1Char('\'');
        parts << QStringLiteral("%1:%2:%3").arg(part.seq).arg(part.contentType, what);
    }
    return parts.join(QLatin1String(" | "));
}

QString AddressesSummary(const ImportedMessage& message) {
    QStringList addresses;
    for (const MmsAddress& address : message.addresses)
        addresses << QStringLiteral("%1=%2").arg(address.role).arg(address.address);
    return addresses.join(QLatin1Char(' '));
}

QByteArray Mms(const QByteArray& box, const QByteArray& parts, const QByteArray& addrs) {
    return "<smses count=\"1\"><mms date=\"1700000000000\" msg_box=\"" + box +
           "\" address=\"null\" m_id=\"id-1\" m_type=\"132\"><parts>" + parts + "</parts><addrs>" +
           addrs + "</addrs></mms></smses>";
}

} // namespace

void TestBackupReaders::smsesMmsShapes_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QString>("addresses");
    const QByteArray from = "<addr address=\"+15550001\" type=\"137\"/>"
                            "<addr address=\"insert-address-token\" type=\"151\"/>";
    // "iVBORw0KGgo=" is the 8 bytes every PNG starts with.
    QTest::newRow("picture") << Mms("1",
                                    "<part seq=\"0\" ct=\"image/png\" name=\"a.png\" "
                                    "text=\"null\" data=\"iVBOR\nw0KGgo=\"/>",
                                    from)
                             << "+15550001"
                             << ""
                             << "0:image/png:8B"
                             << "137=+15550001 151=insert-address-token";
    QTest::newRow("text only")
        << Mms("1", "<part seq=\"0\" ct=\"text/plain\" chset=\"106\" text=\"Hi &amp; bye\"/>", from)
        << "+15550001"
        << "Hi & bye"
        << "0:text/plain:'Hi & bye'"
        << "137=+15550001 151=insert-address-token";
    QTest::newRow("group sent") << Mms("2",
                                       "<part seq=\"0\" ct=\"text/plain\" text=\"all of you\"/>",
                                       "<addr address=\"insert-address-token\" type=\"137\"/>"
                                       "<addr address=\"+15550002\" type=\"151\"/>"
                                       "<addr address=\"+15550003\" type=\"130\"/>")
                                << "+15550002~+15550003"
                                << "all of you"
                                << "0:text/plain:'all of you'"
                                << "137=insert-address-token 151=+15550002 130=+15550003";
    QTest::newRow("layout kept as a part")
        << Mms("1",
               "<part seq=\"-1\" ct=\"application/smil\" text=\"&lt;smil/&gt;\"/>"
               "<part seq=\"0\" ct=\"text/plain\" text=\"x\"/>",
               from)
        << "+15550001"
        << "x"
        << "-1:application/smil:'<smil/>' | 0:text/plain:'x'"
        << "137=+15550001 151=insert-address-token";
    QTest::newRow("missing and bad bytes")
        << Mms("1",
               "<part seq=\"0\" ct=\"image/jpeg\" name=\"gone.jpg\" text=\"null\"/>"
               "<part seq=\"1\" ct=\"image/jpeg\" name=\"bad.jpg\" data=\"ab$d\"/>"
               "<part seq=\"2\" ct=\"video/mp4\" name=\"cut.mp4\" data=\"abcde\"/>",
               from)
        << "+15550001"
        << ""
        << "0:image/jpeg:unreadable | 1:image/jpeg:unreadable | 2:video/mp4:unreadable"
        << "137=+15550001 151=insert-address-token";
}

void TestBackupReaders::smsesMmsShapes() {
    QFETCH(QByteArray, xml);
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    Collected got;
    ReadSmsesXml(buffer, got.sink());
    QCOMPARE(got.messages.size(), size_t(1));
    const ImportedMessage& message = got.messages[0];
    QVERIFY(message.mms);
    QCOMPARE(message.mmsHeader.mId, QStringLiteral("id-1"));
    QTEST(message.address, "address");
    QTEST(message.body, "body");
    QTEST(PartsSummary(message), "parts");
    QTEST(AddressesSummary(message), "addresses");
}

void TestBackupReaders::ndjsonExport() {
    QFile file(Fixture("messages-quirks.ndjson"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Collected got;
    const ReadTally tally = ReadNdjson(file, got.sink());
    QCOMPARE(got.refused.size(), 2);
    QCOMPARE(got.refused.last(), RefusedNoDate());
    QCOMPARE(got.messages.size(), size_t(5));
    QCOMPARE(tally.repairs, 1);

    const ImportedMessage& first = got.messages[0];
    QCOMPARE(first.body, QString::fromUtf8("Smile \xF0\x9F\x98\x80 and & < \"quoted\"\n"
                                           "second line"));
    QCOMPARE(first.contactName, "Ann Example");
    QCOMPARE(first.dateMs, 1262304000000);
    QCOMPARE(first.errorCode, "0");
    QCOMPARE(got.messages[1].address, "+15550400 +15550500"); // a group, as the file spells it
    QCOMPARE(got.messages[2].body, "lone " + QString(QChar::ReplacementCharacter) + " half");

    const ImportedMessage& received = got.messages[3];
    QVERIFY(received.mms);
    QCOMPARE(received.dateMs, 1262304240000); // seconds in the file
    QCOMPARE(received.address, "+15550300");
    QCOMPARE(received.contactName, "Bo Sender");
    QCOMPARE(received.body, "Look at this");
    // The picture is named by its file, its bytes not in the NDJSON itself.
    QCOMPARE(PartsSummary(received), "-1:application/smil:'<smil/>' | 0:image/jpeg:unreadable | "
                                     "1:text/plain:'Look at this'");
    QCOMPARE(received.parts[1].dataFile, "/data/part_2.jpg");
    QCOMPARE(received.parts[1].part.fileName, "part_2.jpg");
    QCOMPARE(AddressesSummary(received), "137=+15550300 151=+15550900");
    QCOMPARE(got.messages[4].address, "+15550400~+15550500");
    QCOMPARE(got.messages[4].folder, 2);
}

void TestBackupReaders::ndjsonInZip() {
    QByteArray zip = MakeZip({{"data/part_2.jpg", QByteArray(5000, 'j')},
                              {"messages.ndjson", ReadFixture("messages-quirks.ndjson")}});
    QBuffer buffer(&zip);
    buffer.open(QIODevice::ReadOnly);
    Collected got;
    ReadBackup(buffer, ImportFormat::NdjsonZip, got.sink());
    QCOMPARE(got.messages.size(), size_t(5));
    QCOMPARE(got.messages[3].parts[1].dataFile, "/data/part_2.jpg");
}

void TestBackupReaders::wholeEntryOfABigZip_data() {
    QTest::addColumn<ZipMethod>("method");
    QTest::addColumn<int>("rows");
    // Far more than any buffer between the archive and the reader (16 and
    // 64 KiB), so the entry is read through many refills.
    for (const int rows : {1, 20'000}) {
        QTest::addRow("%d rows, deflated", rows) << ZipMethod::Deflate << rows;
        QTest::addRow("%d rows, stored", rows) << ZipMethod::Store << rows;
    }
}

void TestBackupReaders::wholeEntryOfABigZip() {
    QFETCH(ZipMethod, method);
    QFETCH(int, rows);
    QByteArray ndjson;
    for (int i = 0; i < rows; ++i)
        ndjson += R"({"address":"+1555)" + QByteArray::number(i) +
                  R"(","date":"1262304000000","type":"1","body":"message )" +
                  QByteArray::number(i) + R"("})" + "\n";
    QByteArray zip = MakeZip(
        {{"data/part.jpg", QByteArray(70'000, 'j')}, {"export/messages.ndjson", ndjson}}, method);
    QBuffer buffer(&zip);
    buffer.open(QIODevice::ReadOnly);
    Collected got;
    ReadBackup(buffer, DetectImportFormat(buffer), got.sink());
    QCOMPARE(got.refused, QStringList());
    QCOMPARE(got.messages.size(), size_t(rows));
    QCOMPARE(got.messages.back().body, "message " + QString::number(rows - 1));
}

void TestBackupReaders::contentQueryOutput_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray shell = ReadFixture("content-query.txt");
    QTest::newRow("adb shell's CR LF") << shell;
    // Both forms must give the same messages, with plain LF inside bodies. replace() changes its
    // object in place, hence the copy of shell.
    QTest::newRow("LF, as exec-out writes it") << QByteArray(shell).replace("\r\n", "\n");
}

// Every column in the provider's order, body among them, as a saved query
// without a projection holds it.
void TestBackupReaders::contentQueryOutput() {
    QFETCH(QByteArray, bytes);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    Collected got;
    ReadBackup(file, DetectImportFormat(file), got.sink());
    QCOMPARE(got.refused, QStringList{RefusedNoDate()});
    QCOMPARE(got.messages.size(), size_t(4));

    const ImportedMessage& first = got.messages[0];
    QCOMPARE(first.address, "+1 555 010 0100");
    QCOMPARE(first.body, "Meet at 5, x=y, seen=no\nRow: 0 _id=9, a stale heading\n"
                         "Row: 1 is no row either\n\nlast line");
    QCOMPARE(first.dateMs, 1262304000000);
    QCOMPARE(first.folder, 1);
    QCOMPARE(first.read, "1");
    QCOMPARE(first.seen, "1");
    QCOMPARE(first.status, "-1");
    QCOMPARE(first.protocol, "0");
    QCOMPARE(first.errorCode, "0");

    const ImportedMessage& sent = got.messages[1];
    QCOMPARE(sent.body, "Sent, with = and, body=inside");
    QCOMPARE(sent.folder, 2);
    QCOMPARE(sent.protocol, QString()); // NULL

    const ImportedMessage& draft = got.messages[2];
    QCOMPARE(draft.address, QString());
    // The tool prints a NULL body as it prints the text "NULL"; a saved file
    // cannot tell them apart, so the words a message may hold are kept.
    QCOMPARE(draft.body, QString("NULL"));
    QCOMPARE(draft.folder, 3);
    QCOMPARE(got.messages[3].body, QString::fromUtf8("\xC3\x9C"
                                                     "ber \xF0\x9F\x98\x80\nsecond line"));
}

void TestBackupReaders::brokenFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ImportFormat>("format");
    const QByteArray smses = ReadFixture("smses-quirks.xml");
    QTest::newRow("an XML backup cut short")
        << smses.left(smses.size() / 2) << ImportFormat::SmsesXml;
    QTest::newRow("an XML backup with junk after its root")
        << smses + "<smses>" << ImportFormat::SmsesXml;
    QTest::newRow("an XML backup declaring entities")
        << QByteArray("<!DOCTYPE smses [<!ENTITY a \"aaaa\">]><smses><sms body=\"&a;\"/></smses>")
        << ImportFormat::SmsesXml;
    const QByteArray zip =
        MakeZip({{"messages.ndjson", ReadFixture("messages-quirks.ndjson").repeated(50)}});
    QTest::newRow("a ZIP cut short") << zip.left(zip.size() / 2) << ImportFormat::NdjsonZip;
    const QByteArray query = ReadFixture("content-query.txt");
    QTest::newRow("query output cut inside a line")
        << query.left(query.indexOf("Row: 4") + 40) << ImportFormat::ContentQuery;
    QTest::newRow("query output cut after a line of a body")
        << query.left(query.indexOf("second line")) << ImportFormat::ContentQuery;
    QTest::newRow("query output with a row of other columns") << query + "Row: 5 _id=12, body=x\r\n"
                                                              << ImportFormat::ContentQuery;
    const QByteArray ndjson = ReadFixture("messages-quirks.ndjson").trimmed();
    QTest::newRow("an NDJSON file cut inside its last object")
        << ndjson.left(ndjson.lastIndexOf("\"__parts\"")) << ImportFormat::Ndjson;
    QTest::newRow("an NDJSON file cut just after an inner object")
        << ndjson.left(ndjson.lastIndexOf("\"type\":\"137\"}") + 13) << ImportFormat::Ndjson;
    QTest::newRow("an NDJSON file cut inside a string, then a line break")
        << ndjson.left(ndjson.lastIndexOf("Hello")) + "\n\n"
        << ImportFormat::Ndjson;
    QTest::newRow("a ZIP whose NDJSON is cut short")
        << MakeZip({{"messages.ndjson", ndjson.left(ndjson.size() - 3)}})
        << ImportFormat::NdjsonZip;
    QTest::newRow("a ZIP without messages.ndjson")
        << MakeZip({{"other.txt", "x"}}) << ImportFormat::NdjsonZip;
}

void TestBackupReaders::brokenFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(ImportFormat, format);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Collected got;
    // The format is given, not detected, so the reader itself must refuse. Messages read before
    // the error may already have reached the sink, so a caller must not make them final until
    // ReadBackup has returned.
    QVERIFY_THROWS_EXCEPTION(ImportError, ReadBackup(buffer, format, got.sink()));
}

// A line that is complete but no message is one refused row; so is an
// object cut off with more lines after it. Only a file that ends inside an
// object is refused whole (brokenFilesAreRefused).
void TestBackupReaders::ndjsonRowsRefusedOneByOne_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("refused");
    const QByteArray good = R"({"address":"5550100","date":"1000","type":"1","body":"hi"})";
    QTest::newRow("last line a JSON array") << good + "\n[1,2]" << 1 << 1;
    QTest::newRow("last line a number") << good + "\n42\n" << 1 << 1;
    QTest::newRow("last line an object with junk after it") << good + "\n{\"a\":\"1\"}x" << 1 << 1;
    QTest::newRow("last line plain text") << good + "\nnot json" << 1 << 1;
    QTest::newRow("an object cut off before the last line")
        << "{\"address\":\"5550100\",\n" + good + "\n"
        << 1 << 1;
    QTest::newRow("an object with no date") << QByteArray(R"({"type":"1"})") << 0 << 1;
    // An MMS counts seconds: one past what milliseconds can hold is no date.
    QTest::newRow("an MMS date too large for milliseconds")
        << good + "\n" + R"({"date":"9223372036854776","msg_box":"1","__parts":[]})" << 1 << 1;
}

void TestBackupReaders::ndjsonRowsRefusedOneByOne() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, messages);
    QFETCH(int, refused);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Collected got;
    ReadNdjson(buffer, got.sink());
    QCOMPARE(int(got.messages.size()), messages);
    QCOMPARE(got.refused.size(), refused);
}

// One value far past the limit: refused, naming the limit, with no more of
// the file read than the limit and a slice or two.
void TestBackupReaders::overlongValuesAreRefused_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<ImportFormat>("format");
    QTest::newRow("an NDJSON line")
        << QByteArray(R"({"date":"1","type":"1","body":")") << ImportFormat::Ndjson;
    QTest::newRow("an smses attribute")
        << QByteArray("<smses><sms date=\"1\" type=\"1\" body=\"") << ImportFormat::SmsesXml;
    QTest::newRow("an smses text") << QByteArray("<smses><x>") << ImportFormat::SmsesXml;
    QTest::newRow("a message document field")
        << QByteArray("<?xml version=\"1.0\"?><r><sms><body>") << ImportFormat::MessageDocument;
}

void TestBackupReaders::overlongValuesAreRefused() {
    QFETCH(QByteArray, head);
    QFETCH(ImportFormat, format);
    EndlessValueDevice file(head, 'x', 4 * MAX_VALUE_BYTES);
    Collected got;
    try {
        ReadBackup(file, format, got.sink());
        QFAIL("the value was taken");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(ValueLimitText()), qPrintable(error.message()));
    }
    QVERIFY2(file.given() < MAX_VALUE_BYTES + (4 << 20), qPrintable(QString::number(file.given())));
    QVERIFY(got.messages.empty());
}

// An <smses> backup in UTF-16 is read; one whose bytes are not what it
// says is refused naming where; a message document too.
void TestBackupReaders::encodingsReadOrNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says"); // empty: read, one message "Jos\u00e9"
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<smses count=\"1\">"
                       "<sms address=\"5550100\" date=\"1\" type=\"1\" body=\"Jos\u00e9\"/>"
                       "</smses>\n");
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 LE with a byte-order mark") << QByteArray(le.encode(xml)) << QString();
    QTest::newRow("UTF-16 BE with one") << QByteArray(be.encode(xml)) << QString();
    QByteArray latin = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<smses count=\"1\">"
                       "<sms address=\"5550100\" date=\"1\" type=\"1\" body=\"Jos\xe9\"/></smses>";
    QTest::newRow("a Latin-1 byte in an attribute")
        << latin << QStringLiteral("offset %1 (0xe9)").arg(latin.indexOf('\xe9'));
    // The offset in the file, though the picture's text never reached the reader.
    const QByteArray afterPicture =
        "<smses><mms date=\"1\" msg_box=\"1\"><parts><part ct=\"image/png\" data=\"" +
        QByteArray(4000, 'A') +
        "\"/></parts></mms><sms date=\"1\" type=\"1\" body=\"Jos\xe9\"/>"
        "</smses>";
    QTest::newRow("a Latin-1 byte after a picture")
        << afterPicture << QStringLiteral("offset %1 (0xe9)").arg(afterPicture.indexOf('\xe9'));
    QByteArray early = "<!-- caf\xe9 -->\n<smses count=\"0\"></smses>";
    QTest::newRow("a Latin-1 byte before the root") << early << QStringLiteral("offset 8 (0xe9)");
    QTest::newRow("a character cut short at the end of a backup")
        << QByteArray("<smses><sms date=\"1\" type=\"1\" body=\"\xc3") << "offset 36 (0xc3)";
    QTest::newRow("a message document with a Latin-1 byte")
        << QByteArray("<r><sms><address>Jos\xe9</address></sms></r>") << "offset 20 (0xe9)";
    QStringEncoder wide(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-32") << QByteArray(wide.encode(xml)) << "UTF-32";
}

void TestBackupReaders::encodingsReadOrNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Collected got;
    try {
        const ImportFormat format = DetectImportFormat(buffer);
        if (format == ImportFormat::Unknown)
            throw ImportError(UnknownFormatText(QStringLiteral("f.xml"), bytes));
        ReadBackup(buffer, format, got.sink());
        QVERIFY2(says.isEmpty(), "the file was taken");
        QCOMPARE(got.messages.size(), size_t(1));
        QCOMPARE(got.messages[0].body, QStringLiteral("Jos\u00e9"));
    } catch (const Error& error) {
        QVERIFY2(!says.isEmpty() && error.message().contains(says), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestBackupReaders)
#include "TestBackupReaders.moc"
