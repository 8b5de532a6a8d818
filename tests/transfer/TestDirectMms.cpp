#include "../link/AdbSimFolder.h"
#include "TransferFixture.h"
#include "import/BackupImport.h"
#include "import/StagedLoad.h"
#include "output/SmsesExport.h"
#include "store/MessageRowWriter.h"
#include "store/MmsReader.h"
#include "store/MmsWriter.h"
#include "transfer/DirectLoad.h"
#include "transfer/DirectMmsRead.h"
#include "transfer/TransferError.h"

#include <QImage>
#include <QSet>
#include <QTest>

using namespace trv;
using namespace transfertest;

// Reading the phone's MMS straight over adb, through the adb stand-in, and
// how they merge with the store's.
class TestDirectMms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryShape();
    void partsKeptEmpty_data();
    void partsKeptEmpty();
    void refusedMmsLeaveTheSms();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void theDemoPhone();
    void repeatLoads_data();
    void repeatLoads();
    void deletedHereStaysDeleted();
    void exportOfTheStoreImportsAsNothingNew();
    void storedMmsSurvive_data();
    void storedMmsSurvive();
};

static constexpr char kSerial[] = "SIM0123456789";
static constexpr qint64 kLargeCap = 1024 * 1024;

// Bytes a terminal or a text read would mangle: CR LF, LF, NUL, high bytes.
static const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "\n\r\n\xff\xfe" +
                               QByteArray(20, '\0') + "end";
static const QByteArray kJpeg = QByteArray("\xff\xd8\xff\xe0\n\n\r", 7) + "jpeg";

// A picture with its layout and text, words alone, a group with from, to
// and cc, and a draft the phone's shell does not show. Part ids, in order:
// 1 layout, 2 IMG_1.png, 3 text; 4 text; 5 IMG_3.jpg, 6 text; 7 draft's.
static QByteArray phoneMms() {
    return "<?xml version='1.0' encoding='UTF-8'?>\n<smses count=\"4\">\n"
           "<mms date=\"1798790400000\" msg_box=\"1\" read=\"1\" m_id=\"pic@x\" sub=\"null\" "
           "m_type=\"132\" thread_id=\"7\"><parts>"
           "<part seq=\"-1\" ct=\"application/smil\" name=\"null\" cl=\"smil.xml\" "
           "text=\"&lt;smil&gt;&lt;img src=&quot;IMG_1.png&quot;/&gt;&lt;/smil&gt;\"/>"
           "<part seq=\"0\" ct=\"image/png\" name=\"IMG_1.png\" cl=\"IMG_1.png\" data=\"" +
           kPng.toBase64() +
           "\"/>"
           "<part seq=\"1\" ct=\"text/plain\" chset=\"106\" cl=\"text.txt\" text=\"Look, a=b\"/>"
           "</parts><addrs><addr address=\"+15550001\" type=\"137\" charset=\"106\"/>"
           "<addr address=\"insert-address-token\" type=\"151\" charset=\"106\"/></addrs></mms>\n"
           "<mms date=\"1798790500000\" msg_box=\"2\" read=\"1\" m_id=\"words@x\" m_type=\"128\" "
           "thread_id=\"7\"><parts><part seq=\"0\" ct=\"text/plain\" text=\"Only words\"/></parts>"
           "<addrs><addr address=\"insert-address-token\" type=\"137\"/>"
           "<addr address=\"+15550001\" type=\"151\"/></addrs></mms>\n"
           "<mms date=\"1798790600000\" msg_box=\"1\" read=\"0\" m_id=\"group@x\" m_type=\"132\" "
           "thread_id=\"8\"><parts>"
           "<part seq=\"0\" ct=\"image/jpeg\" name=\"IMG_3.jpg\" data=\"" +
           kJpeg.toBase64() +
           "\"/><part seq=\"1\" ct=\"text/plain\" text=\"Group&#10;Row: 1 _id=9, hello\"/>"
           "</parts><addrs><addr address=\"+15550002\" type=\"137\"/>"
           "<addr address=\"insert-address-token\" type=\"151\"/>"
           "<addr address=\"+15550003\" type=\"151\"/><addr address=\"+15550004\" type=\"130\"/>"
           "</addrs></mms>\n"
           "<mms date=\"1798790700000\" msg_box=\"3\" m_type=\"128\" thread_id=\"9\"><parts>"
           "<part seq=\"0\" ct=\"text/plain\" text=\"A draft\"/></parts></mms>\n"
           "</smses>\n";
}

static const QByteArray kOneSms =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<smsData><sms>\n"
    "<item><address>+15550001</address><body>An SMS</body><date>1798790000000</date><id>1</id>"
    "<threadId>7</threadId><type>1</type><read>1</read></item>\n"
    "</sms><terminalId>t</terminalId></smsData>\n";

// The store's MMS in RecID order: the row, then each part (bytes as hex)
// and each address.
static QStringList MmsOf(Connection& db) {
    QStringList lines;
    MmsReader reader(db);
    Statement rows = db.prepare(QStringLiteral(
        "select s.RecID, s.typeTag, s.address, s.body, s.dateOrgStr, m.mId, m.unreadableParts "
        "from SmsTable s join MmsMessages m on m.RecID = s.RecID order by s.RecID"));
    while (rows.step()) {
        lines << QStringList{rows.text(1), rows.text(2), rows.text(3),
                             rows.text(4), rows.text(5), rows.text(6)}
                     .join('|');
        for (const MmsPart& part : reader.parts(rows.int64(0)))
            lines << QStringLiteral("  %1 %2 %3 %4%5 %6")
                         .arg(part.seq)
                         .arg(part.contentType, partDisplayName(part))
                         .arg(part.size)
                         .arg(part.unreadable ? " unreadable" : "")
                         .arg(part.size > 0 ? QString::fromLatin1(reader.bytes(part.partId).toHex())
                                            : part.text);
        for (const MmsAddress& address : reader.addresses(rows.int64(0)))
            lines << QStringLiteral("  %1 %2").arg(address.role).arg(address.address);
    }
    return lines;
}

// The phone stand-in serving phoneMms() (and the SMS of smsDocument).
struct MmsPhone {
    AdbSimFolder adb;
    TempHome home;

    explicit MmsPhone(const QByteArray& mms = phoneMms(), const QByteArray& smsDocument = {}) {
        const QString mmsPath = home.file("phone-mms.xml");
        WriteFile(mmsPath, mms);
        adb.set("ADB_SIM_MMS_FILE", QFile::encodeName(mmsPath));
        if (!smsDocument.isEmpty()) {
            const QString smsPath = home.file("phone-sms.xml");
            WriteFile(smsPath, smsDocument);
            adb.set("ADB_SIM_SMS_FILE", QFile::encodeName(smsPath));
        }
    }
    static void set(const QByteArrayList& settings) {
        for (const QByteArray& setting : settings) {
            const qsizetype equals = setting.indexOf('=');
            AdbSimFolder::set(setting.left(equals).constData(), setting.mid(equals + 1));
        }
    }
    // What the direct load stages: the SMS, then the MMS.
    DirectMmsFigures read(Connection& into, qint64 cap = kLargeCap) {
        PhoneShell shell = PhoneShell::ExecOut;
        LoadPhoneDirectly(adb.paths, kSerial, into, {}, NeverCancelled(), {}, &shell);
        return loadPhoneMmsDirectly(adb.paths, kSerial, into, shell, cap);
    }
    // A staged load of the phone into store, as an Add or a Replace.
    LoadReport load(Connection& store, bool replace = false, bool withMms = true) {
        LoadStaging staging(home.path(), kKey);
        if (withMms)
            read(staging.connection());
        else
            LoadPhoneDirectly(adb.paths, kSerial, staging.connection());
        const std::atomic<bool> cancel{false};
        Transaction transaction(store);
        const LoadReport report = replace ? ReplaceWithStaged(store, staging.connection(), cancel)
                                          : AddStaged(store, staging.connection(), cancel);
        transaction.commit();
        return report;
    }
};

void TestDirectMms::readsEveryShape() {
    MmsPhone phone;
    StoreFixture store;
    const DirectMmsFigures figures = phone.read(*store.db);
    QCOMPARE(figures.mms, 3);
    QCOMPARE(figures.unreadable, 0);
    QVERIFY(figures.refused.isEmpty());
    const QStringList expected{
        "1|+15550001|Look, a=b|1798790400000|pic@x|0",
        "  -1 application/smil smil.xml 0 <smil><img src=\"IMG_1.png\"/></smil>",
        "  0 image/png IMG_1.png " + QString::number(kPng.size()) + " " + kPng.toHex(),
        "  1 text/plain text.txt 0 Look, a=b",
        "  137 +15550001",
        "  151 insert-address-token",
        "2|+15550001|Only words|1798790500000|words@x|0",
        "  0 text/plain part 0 0 Only words",
        "  137 insert-address-token",
        "  151 +15550001",
        "1|+15550002|Group\nRow: 1 _id=9, hello|1798790600000|group@x|0",
        "  0 image/jpeg IMG_3.jpg " + QString::number(kJpeg.size()) + " " + kJpeg.toHex(),
        "  1 text/plain part 1 0 Group\nRow: 1 _id=9, hello",
        "  137 +15550002",
        "  151 insert-address-token",
        "  151 +15550003",
        "  130 +15550004",
    };
    QCOMPARE(MmsOf(*store.db), expected);
}

void TestDirectMms::partsKeptEmpty_data() {
    QTest::addColumn<QByteArrayList>("settings"); // NAME=value for the stand-in
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QStringList>("emptyParts");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("a read fails on standard error, status 0")
        << QByteArrayList{"ADB_SIM_PART_FAIL=2"} << kLargeCap << QStringList{"IMG_1.png"}
        << QStringList{};
    QTest::newRow("a read fails, told on standard output")
        << QByteArrayList{"ADB_SIM_PART_FAIL=5:out"} << kLargeCap << QStringList{"IMG_3.jpg"}
        << QStringList{};
    QTest::newRow("a part over the cap") << QByteArrayList{} << qint64(kPng.size() - 1)
                                         << QStringList{"IMG_1.png"} << QStringList{"IMG_1.png"};
    QTest::newRow("a shell without exec-out cannot pass bytes")
        << QByteArrayList{"ADB_SIM_EXEC_OUT=no"} << kLargeCap
        << QStringList{"IMG_1.png", "IMG_3.jpg"} << QStringList{};
}

// A part whose bytes cannot be had is kept by name, empty, and counted;
// every other part stays whole.
void TestDirectMms::partsKeptEmpty() {
    QFETCH(QByteArrayList, settings);
    QFETCH(qint64, cap);
    QFETCH(QStringList, emptyParts);
    QFETCH(QStringList, refused);
    MmsPhone phone;
    MmsPhone::set(settings);
    StoreFixture store;
    const DirectMmsFigures figures = phone.read(*store.db, cap);
    QCOMPARE(figures.mms, 3);
    QCOMPARE(figures.unreadable, qint64(emptyParts.size()));
    QCOMPARE(figures.refused, refused);

    MmsReader reader(*store.db);
    qint64 unreadableInHeaders = 0;
    QStringList empty;
    Statement rows = store.db->prepare(QStringLiteral("select RecID from MmsMessages"));
    while (rows.step()) {
        unreadableInHeaders += reader.header(rows.int64(0))->unreadableParts;
        for (const MmsPart& part : reader.parts(rows.int64(0))) {
            if (part.unreadable) {
                QCOMPARE(part.size, 0);
                empty << partDisplayName(part);
            } else if (part.contentType.startsWith("image/")) {
                QCOMPARE(reader.bytes(part.partId),
                         partDisplayName(part) == "IMG_3.jpg" ? kJpeg : kPng);
            }
        }
    }
    QCOMPARE(empty, emptyParts);
    QCOMPARE(unreadableInHeaders, qint64(emptyParts.size()));
}

void TestDirectMms::refusedMmsLeaveTheSms() {
    MmsPhone phone(phoneMms(), kOneSms);
    MmsPhone::set({"ADB_SIM_MMS_CONTENT=denied"});
    StoreFixture store;
    const DirectMmsFigures figures = phone.read(*store.db);
    QVERIFY2(figures.refusal.contains("Permission Denial"), qPrintable(figures.refusal));
    QCOMPARE(figures.mms, 0);
    QCOMPARE(Count(*store.db, "SmsTable"), 1);
    QCOMPARE(Count(*store.db, "MmsMessages"), 0);
}

void TestDirectMms::failuresWriteNothing_data() {
    QTest::addColumn<QByteArray>("content"); // the stand-in's MMS provider
    QTest::addColumn<QString>("reason");
    QTest::newRow("a query fails on standard error, status 0")
        << QByteArray("error") << "no messages and no \"No result found.\"";
    QTest::newRow("fewer rows than counted")
        << QByteArray("short") << "counted 3 MMS but sent only 1";
    QTest::newRow("rows without end") << QByteArray("endless") << "more than 50 MMS";
}

// A read that fails raises and writes nothing; the SMS read before it stays
// for the caller to roll back with the staging.
void TestDirectMms::failuresWriteNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    MmsPhone phone;
    MmsPhone::set({"ADB_SIM_MMS_CONTENT=" + content});
    StoreFixture store;
    DirectReadLimits limits;
    limits.quietMs = 4000;
    limits.maxMessages = 50;
    try {
        loadPhoneMmsDirectly(phone.adb.paths, kSerial, *store.db, PhoneShell::ExecOut, kLargeCap,
                             NeverCancelled(), limits);
        QFAIL("the read did not fail");
    } catch (const TransferError& error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    QCOMPARE(Count(*store.db, "SmsTable"), 0);
    QCOMPARE(Count(*store.db, "MmsParts"), 0);
}

// The demo's phone: pictures that decode, and a group of three besides the
// owner whose members each send.
void TestDirectMms::theDemoPhone() {
    AdbSimFolder adb;
    adb.set("ADB_SIM_MMS_FILE", "demo");
    StoreFixture store;
    const DirectMmsFigures figures =
        loadPhoneMmsDirectly(adb.paths, kSerial, *store.db, PhoneShell::ExecOut, kLargeCap);
    QCOMPARE(figures.mms, 6);
    QCOMPARE(figures.unreadable, 0);
    MmsReader reader(*store.db);
    int pictures = 0;
    QSet<QString> groupSenders;
    Statement rows = store.db->prepare(QStringLiteral("select RecID, address from SmsTable"));
    while (rows.step()) {
        for (const MmsPart& part : reader.parts(rows.int64(0)))
            if (part.contentType.startsWith("image/")) {
                QVERIFY(!QImage::fromData(reader.bytes(part.partId)).isNull());
                ++pictures;
            }
        const std::vector<MmsAddress> addresses = reader.addresses(rows.int64(0));
        if (addresses.size() == 4)
            groupSenders << rows.text(1);
    }
    QCOMPARE(pictures, 3);
    // The three members, and the owner's own message to all of them.
    QCOMPARE(groupSenders.size(), 4);
    QVERIFY(groupSenders.contains("+15550140~+15550141~+15550142"));
}

void TestDirectMms::repeatLoads_data() {
    QTest::addColumn<QByteArrayList>("first");
    QTest::addColumn<QByteArrayList>("second");
    QTest::addColumn<qint64>("unreadableAfter");
    QTest::newRow("the same phone again") << QByteArrayList{} << QByteArrayList{} << qint64(0);
    QTest::newRow("the picture arrives later")
        << QByteArrayList{"ADB_SIM_PART_FAIL=2"} << QByteArrayList{} << qint64(0);
    QTest::newRow("a copy without the picture keeps the stored one")
        << QByteArrayList{} << QByteArrayList{"ADB_SIM_PART_FAIL=2"} << qint64(0);
    QTest::newRow("still unreadable") << QByteArrayList{"ADB_SIM_PART_FAIL=2"}
                                      << QByteArrayList{"ADB_SIM_PART_FAIL=2"} << qint64(1);
}

// A later read of the same MMS adds nothing; a copy with its picture
// replaces one without, never the other way round.
void TestDirectMms::repeatLoads() {
    QFETCH(QByteArrayList, first);
    QFETCH(QByteArrayList, second);
    QFETCH(qint64, unreadableAfter);
    MmsPhone phone(phoneMms(), kOneSms);
    StoreFixture store;
    MmsPhone::set(first);
    const LoadReport initial = phone.load(*store.db);
    QCOMPARE(initial.added, 4);
    QCOMPARE(initial.mmsAdded, 3);
    qunsetenv("ADB_SIM_PART_FAIL");
    MmsPhone::set(second);
    const LoadReport again = phone.load(*store.db);
    QCOMPARE(again.added, 0);
    QCOMPARE(again.mmsAdded, 0);
    QCOMPARE(again.alreadyStored, 4);
    QCOMPARE(again.keptNotOnPhone, 0);
    QCOMPARE(Count(*store.db, "MmsMessages"), 3);
    QCOMPARE(Count(*store.db, "MmsParts"), 6);
    Statement unreadable = store.db->prepare(
        QStringLiteral("select count(*) from MmsParts where unreadable = 1 and size = 0"));
    QVERIFY(unreadable.step());
    QCOMPARE(unreadable.int64(0), unreadableAfter);
}

void TestDirectMms::deletedHereStaysDeleted() {
    MmsPhone phone;
    StoreFixture store;
    QCOMPARE(phone.load(*store.db).mmsAdded, 3);
    Statement group =
        store.db->prepare(QStringLiteral("select RecID from MmsMessages where mId = 'group@x'"));
    QVERIFY(group.step());
    DeleteMessage(*store.db, group.int64(0));
    const LoadReport again = phone.load(*store.db);
    QCOMPARE(again.added, 0);
    QCOMPARE(again.changedHere, 1);
    QCOMPARE(Count(*store.db, "MmsMessages"), 2);
    QCOMPARE(Count(*store.db, "MmsParts"), 4);
}

void TestDirectMms::exportOfTheStoreImportsAsNothingNew() {
    MmsPhone phone(phoneMms(), kOneSms);
    StoreFixture store;
    QCOMPARE(phone.load(*store.db).added, 4);
    const QStringList loaded = MmsOf(*store.db);
    std::vector<qint64> all;
    Statement ids = store.db->prepare(QStringLiteral("select RecID from SmsTable"));
    while (ids.step())
        all.push_back(ids.int64(0));
    const QString exported = store.file("export.xml");
    {
        QFile file(exported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        WriteSmsesXml(*store.db, all, file);
    }
    const ImportReport imported = ImportBackupFile(exported, store.db->path(), kKey);
    QCOMPARE(imported.added, 0);
    QCOMPARE(imported.mmsCompleted, 0);
    QCOMPARE(MmsOf(*store.db), loaded);
    // And the phone again after the import.
    QCOMPARE(phone.load(*store.db).added, 0);
}

void TestDirectMms::storedMmsSurvive_data() {
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("phoneMms"); // the second read brings the phone's MMS
    QTest::addColumn<qint64>("mmsAfter");
    QTest::newRow("an Add of SMS alone (the companion's)") << false << false << qint64(3);
    QTest::newRow("a Replace by SMS alone (the companion's)") << true << false << qint64(3);
    QTest::newRow("a Replace by a read with MMS") << true << true << qint64(1);
}

// A read that cannot see MMS never drops the stored ones nor counts them
// as gone from the phone; one that brings MMS replaces them on a Replace.
void TestDirectMms::storedMmsSurvive() {
    QFETCH(bool, replace);
    QFETCH(bool, phoneMms);
    QFETCH(qint64, mmsAfter);
    StoreFixture store;
    QStringList stored;
    {
        MmsPhone first;
        QCOMPARE(first.load(*store.db).mmsAdded, 3);
        stored = MmsOf(*store.db);
    }
    // The phone now: one SMS and only the MMS of words.
    QByteArray mms = ::phoneMms();
    mms.remove(mms.indexOf("<mms "), mms.indexOf("</mms>") + 7 - mms.indexOf("<mms "));
    const qsizetype group = mms.indexOf("<mms date=\"1798790600000\"");
    mms.truncate(group);
    mms += "</smses>\n";
    MmsPhone phone(mms, kOneSms);
    const LoadReport report = phone.load(*store.db, replace, phoneMms);
    QCOMPARE(Count(*store.db, "MmsMessages"), mmsAfter);
    if (!phoneMms) {
        QCOMPARE(report.keptNotOnPhone, 0);
        QCOMPARE(report.mmsKept, replace ? 3 : 0);
        // The same MMS, parts and bytes.
        QCOMPARE(MmsOf(*store.db), stored);
    } else {
        QCOMPARE(report.mmsAdded, 1);
        QCOMPARE(MmsOf(*store.db).value(0), "2|+15550001|Only words|1798790500000|words@x|0");
    }
    QCOMPARE(Count(*store.db, "SmsTable"), 1 + mmsAfter);
}

QTEST_GUILESS_MAIN(TestDirectMms)
#include "TestDirectMms.moc"
