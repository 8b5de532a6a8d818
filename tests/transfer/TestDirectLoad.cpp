#include "../link/AdbSimFolder.h"
#include "PhoneGenerator.h"
#include "TransferFixture.h"
#include "document/SmsImport.h"
#include "transfer/DirectLoad.h"
#include "transfer/TransferError.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace trv;
using namespace transfertest;

// Reading the phone's messages straight over adb, through the adb stand-in.
class TestDirectLoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameRowsAsTheCompanionLoad_data();
    void sameRowsAsTheCompanionLoad();
    void failuresKeepTheMessages_data();
    void failuresKeepTheMessages();
    void nullAndNulBodies_data();
    void nullAndNulBodies();
};

static constexpr char kSerial[] = "SIM0123456789";

// Every column of every row, in RecID order.
static QStringList AllColumns(Connection& db) {
    QStringList rows;
    Statement q = db.prepare(
        "select RecID, ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, locked, "
        "person, protocol, [read], reply__path__present, seen, status, threadId, typeTag from "
        "SmsTable order by RecID");
    while (q.step()) {
        QStringList cells;
        // The bound 17 is the number of columns in the select above and must change with it. NULL
        // is shown apart from empty text, so a field left out on one way and stored empty on the
        // other counts as a difference.
        for (int c = 0; c < 17; ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.text(c));
        rows << cells.join('|');
    }
    return rows;
}

// Bodies and addresses that the tool's unescaped rows make awkward.
static const QByteArray kAwkward =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<smsData><sms>\n"
    "<item><address>Bank, Ltd</address><body>a, b=c, person=x, body=y</body><date>1262304000000"
    "</date><id>1</id><threadId>4</threadId><type>1</type><read>1</read></item>\n"
    "<item><address>+1</address><body>first\nRow: 7 _id=9, thread_id=1\n\nRow: 0 x\nlast\n"
    "</body><date>1262304001000</date><id>2</id><threadId>4</threadId><type>2</type></item>\n"
    "<item><address></address><body></body><date>1262304002000</date><id>3</id>"
    "<threadId>5</threadId><type>1</type><person>17</person></item>\n"
    "<item><address>+2</address><body>trailing = and , </body><date>abc</date><id>4</id>"
    "<threadId>5</threadId><type>x</type></item>\n"
    "</sms><terminalId>t</terminalId></smsData>\n";

void TestDirectLoad::sameRowsAsTheCompanionLoad_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("generated");
    QTest::addColumn<QByteArray>("execOut");
    const QByteArray generated = trv::phonesim::PhoneGenerator().document(500);
    QTest::newRow("generated phone, exec-out") << generated << true << QByteArray("yes");
    QTest::newRow("generated phone, shell's CR LF") << generated << true << QByteArray("no");
    // Bodies with column separators, row headings at line starts, empty lines and a final line
    // break, run with both line endings.
    QTest::newRow("awkward bodies, exec-out") << kAwkward << false << QByteArray("yes");
    QTest::newRow("awkward bodies, shell's CR LF") << kAwkward << false << QByteArray("no");
    QTest::newRow("no messages") << QByteArray("<smsData><sms/></smsData>") << false
                                 << QByteArray("yes");
}

void TestDirectLoad::sameRowsAsTheCompanionLoad() {
    QFETCH(QByteArray, document);
    QFETCH(bool, generated);
    QFETCH(QByteArray, execOut);
    AdbSimFolder adb;
    StoreFixture companion;
    StoreFixture direct;
    const QString path = companion.file("phone.xml");
    WriteFile(path, document);
    ImportSmsFile(path, *companion.db);
    if (generated)
        adb.set("ADB_SIM_SMS", "500");
    else
        adb.set("ADB_SIM_SMS_FILE", QFile::encodeName(path));
    adb.set("ADB_SIM_EXEC_OUT", execOut);

    QList<int> progress;
    const qint64 loaded = LoadPhoneDirectly(adb.paths, kSerial, *direct.db,
                                            [&](int percent) { progress << percent; });
    const QStringList expected = AllColumns(*companion.db);
    QCOMPARE(loaded, qint64(expected.size()));
    // RecID is among the columns, so the messages must also be stored in the same order.
    QCOMPARE(AllColumns(*direct.db), expected);
    QCOMPARE(progress.value(0), 0);
    // With no messages no final percentage is required, and last() may not be called on an empty
    // list.
    if (loaded > 0)
        QCOMPARE(progress.last(), 100);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
}

// Small limits, so that an answer without end meets them soon.
static DirectReadLimits testLimits() {
    DirectReadLimits limits;
    limits.quietMs = 4000;
    limits.maxMessages = 5000;
    limits.query = {1024 * 1024, 512 * 1024};
    return limits;
}

void TestDirectLoad::failuresKeepTheMessages_data() {
    QTest::addColumn<QByteArrayList>("settings"); // NAME=value for the stand-in
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("reason");
    const auto row = [](const char* name, QByteArrayList settings, const QStringList& reason,
                        const QString& serial = kSerial, bool cancel = false) {
        QTest::newRow(name) << settings << serial << cancel << reason;
    };
    row("the phone denies reading", {"ADB_SIM_CONTENT=denied"},
        {"Permission Denial", "backup file", "companion app"});
    row("the phone is gone", {"ADB_SIM_DEVICES=none"},
        {"count", "device 'SIM0123456789' not found", "status 1"});
    row("another phone's serial", {}, {"device 'OTHER' not found"}, "OTHER");
    row("cancelled while reading", {"ADB_SIM_PAUSE_MS=20"}, {"cancelled"}, kSerial, true);
    // The phone counted 3000; adb ends well after 1000.
    row("the read stops early with status 0", {"ADB_SIM_READ=short"},
        {"counted 3000 messages but sent only 1000", "cut short"});
    row("more rows than counted", {"ADB_SIM_COUNT=short"},
        {"more messages than the 1000 it counted"});
    row("rows without end", {"ADB_SIM_READ=endless"}, {"more messages than the 3000 it counted"});
    row("a count without end", {"ADB_SIM_COUNT=endless"}, {"more than 5000 messages"});
    row("a row without end", {"ADB_SIM_READ=endless-row"},
        {"message row 1000 is longer than 1 MiB"});
    row("adb falls silent while reading", {"ADB_SIM_READ=stall"}, {"nothing for 4 s"});
    row("adb falls silent while counting", {"ADB_SIM_COUNT=stall"}, {"nothing for 4 s"});
    row("adb is killed while reading", {"ADB_SIM_READ=killed"},
        {"could not read the phone's messages: adb was ended by signal 9"});
    row("adb is killed while counting", {"ADB_SIM_COUNT=killed"},
        {"could not count the phone's messages: adb was ended by signal 9"});
}

void TestDirectLoad::failuresKeepTheMessages() {
    QFETCH(QByteArrayList, settings);
    QFETCH(QString, serial);
    QFETCH(bool, cancel);
    QFETCH(QStringList, reason);
    QLocale::setDefault(QLocale::c());
    AdbSimFolder adb;
    StoreFixture store;
    const QString path = store.file("phone.xml");
    WriteFile(path, kAwkward);
    ImportSmsFile(path, *store.db);
    const QStringList before = AllColumns(*store.db);
    adb.set("ADB_SIM_SMS", "3000");
    for (const QByteArray& setting : settings) {
        const qsizetype equals = setting.indexOf('=');
        adb.set(setting.left(equals).constData(), setting.mid(equals + 1));
    }

    CancelToken cancelled{false};
    try {
        LoadPhoneDirectly(
            adb.paths, serial, *store.db,
            [&](int percent) {
                if (cancel && percent >= 5)
                    cancelled = true;
            },
            cancelled, testLimits());
        QFAIL("no error raised");
    } catch (const TransferError& error) {
        for (const QString& part : reason)
            QVERIFY2(error.message().contains(part), qPrintable(error.message()));
    }
    QCOMPARE(AllColumns(*store.db), before);
}

// The tool prints a NULL body as it prints the text "NULL": the phone says
// which bodies are NULL, and the text stays. A NUL byte keeps what follows.
void TestDirectLoad::nullAndNulBodies_data() {
    QTest::addColumn<QByteArray>("execOut");
    QTest::newRow("exec-out") << QByteArray("yes");
    QTest::newRow("shell") << QByteArray("no");
}

void TestDirectLoad::nullAndNulBodies() {
    QFETCH(QByteArray, execOut);
    AdbSimFolder adb;
    StoreFixture store;
    const QString path = store.file("phone.xml");
    // The stand-in takes an empty body for a NULL one, and sends U+2400 as NUL.
    WriteFile(path, "<smsData><sms>"
                    "<item><id>1</id><threadId>1</threadId><date>1</date><body>NULL</body></item>"
                    "<item><id>2</id><threadId>1</threadId><date>2</date><body></body></item>"
                    "<item><id>3</id><threadId>1</threadId><date>3</date>"
                    "<body>a\xe2\x90\x80"
                    "b, c</body></item>"
                    "</sms></smsData>");
    adb.set("ADB_SIM_SMS_FILE", QFile::encodeName(path));
    adb.set("ADB_SIM_NUL", "yes");
    adb.set("ADB_SIM_EXEC_OUT", execOut);
    QCOMPARE(LoadPhoneDirectly(adb.paths, kSerial, *store.db), 3);
    QStringList bodies;
    Statement q = store.db->prepare("select body from SmsTable order by RecID");
    while (q.step())
        bodies << q.text(0);
    QCOMPARE(bodies, (QStringList{"NULL", "", u"a\uFFFDb, c"_s}));
}

QTEST_GUILESS_MAIN(TestDirectLoad)
#include "TestDirectLoad.moc"
