#include "ImportFixture.h"
#include "TempHome.h"
#include "app/Settings.h"
#include "import/BackupImport.h"
#include "output/AttachmentExport.h"
#include "output/SmsesExport.h"
#include "store/Connection.h"
#include "store/MessageRowWriter.h"
#include "store/MmsReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace trv;
using namespace importtest;

namespace {

const QByteArray kKey = "mms-test-key";

QByteArray RandomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

struct MmsSpec {
    QByteArray mId;
    QByteArray text = "Look";
    QByteArray picture; // base64 text; empty: a part with no bytes
    QByteArray addrs = "+15550001:137,+15550002:151";
    QByteArray date = "1700000000000";
    QByteArray box = "1";
};

QByteArray MmsRecord(const MmsSpec& spec) {
    QByteArray addrs;
    for (const QByteArray& entry : spec.addrs.split(',')) {
        const QList<QByteArray> cells = entry.split(':');
        addrs += "<addr address=\"" + cells[0] + "\" type=\"" + cells[1] + "\" charset=\"106\"/>";
    }
    QByteArray mId = spec.mId.isEmpty() ? QByteArray("null") : spec.mId;
    return "<mms date=\"" + spec.date + "\" msg_box=\"" + spec.box + "\" address=\"null\" m_id=\"" +
           mId +
           "\" read=\"1\"><parts>"
           "<part seq=\"-1\" ct=\"application/smil\" text=\"&lt;smil/&gt;\"/>"
           "<part seq=\"0\" ct=\"image/jpeg\" name=\"pic.jpg\" cl=\"pic.jpg\" text=\"null\"" +
           (spec.picture.isEmpty() ? QByteArray() : " data=\"" + spec.picture + "\"") +
           "/><part seq=\"1\" ct=\"text/plain\" chset=\"106\" text=\"" + spec.text +
           "\"/></parts><addrs>" + addrs + "</addrs></mms>";
}

QByteArray Smses(const QByteArray& records) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><smses count=\"0\">" + records + "</smses>";
}

// Each stored message as "body|address|part;part;..." with each part as
// "seq:type:name:size:sha", in RecID order.
QStringList StoredMessages(const QString& path) {
    auto db = Connection::Open(path, kKey);
    MmsReader reader(*db);
    Statement rows =
        db->prepare(QStringLiteral("select RecID, body, address from SmsTable order by RecID"));
    QStringList out;
    while (rows.step()) {
        QStringList parts;
        for (const MmsPart& part : reader.parts(rows.int64(0))) {
            const QByteArray bytes = reader.bytes(part.partId);
            parts << QStringLiteral("%1:%2:%3:%4:%5:%6")
                         .arg(part.seq)
                         .arg(part.contentType, part.name, part.text)
                         .arg(part.size)
                         .arg(QString::fromLatin1(
                             QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
        }
        QStringList addresses;
        for (const MmsAddress& address : reader.addresses(rows.int64(0)))
            addresses << QStringLiteral("%1=%2").arg(address.role).arg(address.address);
        out << QStringList{rows.text(1), rows.text(2), addresses.join(QLatin1Char(' ')),
                           parts.join(QLatin1Char(';'))}
                   .join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// MMS through the import's merge, and through an export and its import.
class TestMmsImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sameMms_data();
    void sameMms();
    void copyWithPictureReplacesCopyWithout();
    void textOnlyRowGainsItsParts();
    void partOverTheCapIsKeptEmptyAndNamed();
    void exportImportsBackByteForByte();
    void exportWritesTheEditedText();
    void ndjsonZipGivesThePictures_data();
    void ndjsonZipGivesThePictures();
    void safeFileName_data();
    void safeFileName();
    void attachmentsStayInTheirFolder();

private:
    QString store() const { return home_->file(QStringLiteral("TrvData.mdb")); }
    ImportReport import(const char* name, const QByteArray& xml) const {
        const QString path = home_->file(QLatin1String(name));
        WriteFile(path, xml);
        return ImportBackupFile(path, store(), kKey, {});
    }
    std::unique_ptr<TempHome> home_;
};

void TestMmsImport::init() {
    home_.reset();
    home_ = std::make_unique<TempHome>();
}

void TestMmsImport::sameMms_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("added");
    MmsSpec base;
    MmsSpec reordered = base;
    reordered.addrs = "+15550002:151,+1 555-0001:137";
    // A sent group is told apart by its recipients, in any order.
    MmsSpec sent = base;
    sent.box = "2";
    sent.addrs = "insert-address-token:137,+15550002:151,+15550003:151";
    MmsSpec sentReordered = sent;
    sentReordered.addrs = "insert-address-token:137,+15550003:151,+15550002:151";
    MmsSpec otherPeople = sent;
    otherPeople.addrs = "insert-address-token:137,+15550002:151,+15550004:151";
    MmsSpec withId = base;
    withId.mId = "m-7";
    MmsSpec sameIdOtherText = withId;
    sameIdOtherText.text = "edited on the phone";
    MmsSpec otherId = withId;
    otherId.mId = "m-8";
    QTest::newRow("same content, addresses reordered and spelled apart")
        << MmsRecord(base) << MmsRecord(reordered) << 1;
    QTest::newRow("group, recipients reordered")
        << MmsRecord(sent) << MmsRecord(sentReordered) << 1;
    QTest::newRow("group, another set of recipients")
        << MmsRecord(sent) << MmsRecord(otherPeople) << 2;
    QTest::newRow("same m_id, other text") << MmsRecord(withId) << MmsRecord(sameIdOtherText) << 1;
    QTest::newRow("other m_id, same content") << MmsRecord(withId) << MmsRecord(otherId) << 2;
    // An MMS and an SMS of the same text, date and sender are two messages.
    QTest::newRow("an sms beside it")
        << MmsRecord(base)
        << QByteArray("<sms address=\"+15550001\" date=\"1700000000000\" type=\"1\" "
                      "body=\"Look\"/>")
        << 2;
}

void TestMmsImport::sameMms() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, added);
    import("a.xml", Smses(first));
    const ImportReport again = import("b.xml", Smses(second));
    QCOMPARE(StoredMessages(store()).size(), added);
    QCOMPARE(again.added + 1, qint64(added));
    // The same file again adds nothing.
    QCOMPARE(import("c.xml", Smses(first + second)).added, 0);
}

void TestMmsImport::copyWithPictureReplacesCopyWithout() {
    const QByteArray picture = RandomBytes(3000);
    MmsSpec without;
    MmsSpec with;
    with.picture = picture.toBase64();
    import("without.xml", Smses(MmsRecord(without)));
    QVERIFY(StoredMessages(store()).at(0).contains(QStringLiteral(":image/jpeg:pic.jpg::0:")));
    const ImportReport report = import("with.xml", Smses(MmsRecord(with)));
    QCOMPARE(report.added, 0);
    QCOMPARE(report.mmsCompleted, 1);
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha1).toHex());
    const QStringList stored = StoredMessages(store());
    QCOMPARE(stored.size(), 1);
    QVERIFY2(stored[0].contains(QStringLiteral(":image/jpeg:pic.jpg::3000:") + sha),
             qPrintable(stored[0]));
    // The copy without the picture never takes it away again.
    QCOMPARE(import("without2.xml", Smses(MmsRecord(without))).mmsCompleted, 0);
    QCOMPARE(StoredMessages(store()), stored);
}

void TestMmsImport::textOnlyRowGainsItsParts() {
    // An earlier build kept the MMS as its text alone, with no MMS tables.
    import("sms.xml", Smses("<sms address=\"+15550001\" date=\"1700000000000\" type=\"1\" "
                            "body=\"Look\"/>"));
    {
        auto db = Connection::Open(store(), kKey);
        db->exec(QStringLiteral("drop table MmsParts"));
        db->exec(QStringLiteral("drop table MmsAddresses"));
        db->exec(QStringLiteral("drop table MmsMessages"));
    }
    MmsSpec with;
    with.picture = RandomBytes(10).toBase64();
    const ImportReport report = import("mms.xml", Smses(MmsRecord(with)));
    QCOMPARE(report.added, 0);
    QCOMPARE(report.mmsCompleted, 1);
    const QStringList stored = StoredMessages(store());
    QCOMPARE(stored.size(), 1);
    QVERIFY2(stored[0].contains(QStringLiteral("pic.jpg::10:")), qPrintable(stored[0]));
}

void TestMmsImport::partOverTheCapIsKeptEmptyAndNamed() {
    OpenSettings()->setValue(QLatin1String(MMS_PART_CAP_KEY), 1);
    // The settings file is found once a process, whatever HOME says later:
    // the next test must not meet this cap.
    const auto restore =
        qScopeGuard([] { OpenSettings()->remove(QLatin1String(MMS_PART_CAP_KEY)); });
    MmsSpec big;
    big.picture = RandomBytes(1024 * 1024 + 1).toBase64();
    const ImportReport report = import("big.xml", Smses(MmsRecord(big)));
    QCOMPARE(report.added, 1);
    QCOMPARE(report.refusedAttachments, QStringList({QStringLiteral("pic.jpg")}));
    QCOMPARE(report.attachmentsUnreadable, 1);
    QVERIFY(report.text().contains(QLatin1String("1 attachment could not be read")));
    QVERIFY(report.text().contains(QLatin1String("too large: pic.jpg")));
    QVERIFY(StoredMessages(store()).at(0).contains(QStringLiteral(":image/jpeg:pic.jpg::0:")));
}

void TestMmsImport::exportImportsBackByteForByte() {
    MmsSpec picture;
    // Sizes around base64's groups of three, and one over a copy chunk.
    QByteArray records;
    for (qsizetype size : {1, 2, 3, 300 * 1024 + 1}) {
        picture.picture = RandomBytes(size).toBase64();
        picture.date = QByteArray::number(1700000000000 + size);
        picture.mId = "m-" + QByteArray::number(size);
        picture.text = "size " + QByteArray::number(size) + " &amp; &lt;more&gt;&#10;line";
        records += MmsRecord(picture);
    }
    MmsSpec group;
    group.addrs = "insert-address-token:137,+15550002:151,+15550003:151,+15550004:130";
    group.text = "to all";
    records += MmsRecord(group);
    records += "<sms address=\"+15550001\" date=\"1\" type=\"1\" body=\"plain\"/>";
    import("source.xml", Smses(records));
    const QStringList before = StoredMessages(store());
    QCOMPARE(before.size(), 6);

    const QString exported = home_->file(QStringLiteral("export.xml"));
    {
        auto db = Connection::Open(store(), kKey);
        std::vector<qint64> ids{1, 2, 3, 4, 5, 6};
        QFile file(exported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        WriteSmsesXml(*db, ids, file);
    }
    const QString second = home_->file(QStringLiteral("Second.mdb"));
    const ImportReport report = ImportBackupFile(exported, second, kKey, {});
    QCOMPARE(report.added, 6);
    QCOMPARE(StoredMessages(second), before);
}

// An MMS whose text was edited here is exported, and imported again, with
// the edited text and its picture.
void TestMmsImport::exportWritesTheEditedText() {
    MmsSpec spec;
    spec.picture = RandomBytes(1000).toBase64();
    import("source.xml", Smses(MmsRecord(spec)));
    const QString exported = home_->file(QStringLiteral("export.xml"));
    {
        auto db = Connection::Open(store(), kKey);
        UpdateMessageBody(*db, 1, QStringLiteral("Edited & new"));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        WriteSmsesXml(*db, {1}, file);
    }
    const QString second = home_->file(QStringLiteral("Second.mdb"));
    QCOMPARE(ImportBackupFile(exported, second, kKey, {}).added, 1);
    const QStringList stored = StoredMessages(second);
    QVERIFY2(stored.at(0).startsWith(QStringLiteral("Edited & new|")), qPrintable(stored.at(0)));
    QVERIFY2(stored.at(0).contains(QStringLiteral(":text/plain::Edited & new:")),
             qPrintable(stored.at(0)));
    QCOMPARE(stored.at(0).section(QLatin1Char('|'), 3),
             StoredMessages(store()).at(0).section(QLatin1Char('|'), 3));
}

void TestMmsImport::ndjsonZipGivesThePictures_data() {
    QTest::addColumn<QByteArray>("dataFile"); // the entry in the ZIP, empty: none
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QString>("stored"); // the picture part as StoredMessages() gives it
    QTest::addColumn<int>("unreadable");
    const auto described = [](const QByteArray& jpeg) {
        return QStringLiteral("0:image/jpeg:::%1:").arg(jpeg.size()) +
               QString::fromLatin1(
                   QCryptographicHash::hash(jpeg, QCryptographicHash::Sha1).toHex());
    };
    const QByteArray small(5000, 'j');
    QTest::newRow("file in data/")
        << QByteArray("data/part_2.jpg") << small << described(small) << 0;
    // More than is gathered in memory: it goes through a temporary file.
    const QByteArray large = RandomBytes(5 << 20);
    QTest::newRow("large file in data/")
        << QByteArray("data/part_2.jpg") << large << described(large) << 0;
    QTest::newRow("file missing")
        << QByteArray() << small
        << QStringLiteral("0:image/jpeg:::0:da39a3ee5e6b4b0d3255bfef95601890afd80709") << 1;
}

void TestMmsImport::ndjsonZipGivesThePictures() {
    QFETCH(QByteArray, dataFile);
    QFETCH(QByteArray, jpeg);
    QFETCH(QString, stored);
    QFETCH(int, unreadable);
    const QByteArray line =
        R"({"_id":"21","date":"1262304240","msg_box":"1","m_id":"x1","__sender_address":)"
        R"({"address":"+15550300","type":"137"},"__recipient_addresses":[{"address":)"
        R"("+15550900","type":"151"},{"address":"+15550901","type":"130"}],"__parts":[)"
        R"({"seq":"0","ct":"image/jpeg","_data":"/data/part_2.jpg"},)"
        R"({"seq":"1","ct":"text/plain","text":"Look"}]})"
        "\n";
    std::vector<std::pair<QByteArray, QByteArray>> files{{"messages.ndjson", line}};
    if (!dataFile.isEmpty())
        files.push_back({dataFile, jpeg});
    const ImportReport report = import("export.zip", MakeZip(files));
    QCOMPARE(report.added, 1);
    QCOMPARE(report.attachmentsUnreadable, unreadable);
    const QStringList rows = StoredMessages(store());
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].contains(stored), qPrintable(rows[0]));
    QVERIFY2(rows[0].contains(QStringLiteral("137=+15550300 151=+15550900 130=+15550901")),
             qPrintable(rows[0]));
    auto db = Connection::Open(store(), kKey);
    Statement date = db->prepare(QStringLiteral("select dateOrgStr from SmsTable"));
    QVERIFY(date.step());
    QCOMPARE(date.text(0), QStringLiteral("1262304240000")); // seconds in the file
    QCOMPARE(MmsReader(*db).header(1)->unreadableParts, unreadable);
}

void TestMmsImport::safeFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "beach.jpg"
                           << "beach.jpg";
    QTest::newRow("parent") << "../x"
                            << "_x";
    QTest::newRow("dots only") << ".."
                               << "part";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "_etc_passwd";
    QTest::newRow("windows path") << "C:\\Windows\\x.dll"
                                  << "C__Windows_x.dll";
    QTest::newRow("nul and controls") << QStringLiteral("a%1b\n\tc").arg(QChar(0)) << "a_b__c";
    QTest::newRow("trailing dots and spaces") << "name. . "
                                              << "name";
    QTest::newRow("empty") << ""
                           << "part";
    // Cut at 200 bytes of UTF-8, never inside a character.
    QTest::newRow("very long") << QString(300, QChar(0xE9)) << QString(100, QChar(0xE9));
    QTest::newRow("very long, extension kept")
        << QString(300, QLatin1Char('x')) + QStringLiteral(".jpeg")
        << QString(195, QLatin1Char('x')) + QStringLiteral(".jpeg");
    QTest::newRow("long emoji") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60)
                                << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50);
}

void TestMmsImport::safeFileName() {
    QFETCH(QString, name);
    QTEST(trv::safeFileName(name), "safe");
}

void TestMmsImport::attachmentsStayInTheirFolder() {
    QByteArray records;
    // Names from outside: each must land in the folder, none over another.
    const QList<QByteArray> names = {"../escape.jpg", "/etc/passwd",
                                     "a/../../b.png", QByteArray(400, 'n') + ".gif",
                                     "same.jpg",      "same.jpg"};
    int n = 0;
    for (const QByteArray& name : names) {
        records += "<mms date=\"" + QByteArray::number(1700000000000 + n) +
                   "\" msg_box=\"1\" address=\"+15550001\" m_id=\"m" + QByteArray::number(n) +
                   "\"><parts><part seq=\"0\" ct=\"../../image/x\" fn=\"" + name + "\" data=\"" +
                   QByteArray("bytes of " + name).toBase64() +
                   "\"/></parts><addrs><addr address=\"../+15550001\" type=\"137\"/></addrs>"
                   "</mms>";
        ++n;
    }
    import("names.xml", Smses(records));
    const QString dir = home_->file(QStringLiteral("out/attachments"));
    // A file already there keeps its bytes.
    QDir().mkpath(dir);
    AttachmentExportReport report;
    {
        auto db = Connection::Open(store(), kKey);
        std::vector<qint64> ids{1, 2, 3, 4, 5, 6};
        report = exportAttachments(*db, ids, dir);
        // Twice: the second run takes new names and overwrites nothing.
        QCOMPARE(exportAttachments(*db, ids, dir).written, 6);
    }
    QCOMPARE(report.written, 6);
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(files.size(), 12);
    QSet<QByteArray> contents;
    for (const QString& file : files) {
        QVERIFY2(file.toUtf8().size() <= 200, qPrintable(file));
        QVERIFY2(file.contains(QLatin1String("_+15550001_")) ||
                     file.contains(QLatin1String("_me_")),
                 qPrintable(file));
        QFile read(QDir(dir).filePath(file));
        QVERIFY(read.open(QIODevice::ReadOnly));
        contents.insert(read.readAll());
    }
    QCOMPARE(contents.size(), 5); // the two "same.jpg" parts hold the same bytes
    QVERIFY(files.join(QLatin1Char(',')).contains(QLatin1String("same (2).jpg")));
    // A long name is cut, its extension kept.
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^.*nnnn( \\(2\\))?\\.gif$"))).size(),
             2);
    // Nothing beside the folder or above it.
    QCOMPARE(
        QDir(home_->file(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("attachments")}));
    QVERIFY(!QFileInfo::exists(home_->file(QStringLiteral("escape.jpg"))));
}

QTEST_GUILESS_MAIN(TestMmsImport)
#include "TestMmsImport.moc"
