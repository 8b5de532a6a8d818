#include "../link/AdbSimFolder.h"
#include "PhoneGenerator.h"
#include "TransferFixture.h"
#include "document/SmsImport.h"
#include "transfer/DirectLoad.h"
#include "transfer/TransferError.h"

#include <QTest>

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
    QCOMPARE(AllColumns(*direct.db), expected);
    QCOMPARE(progress.value(0), 0);
    if (loaded > 0)
        QCOMPARE(progress.last(), 100);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
}

void TestDirectLoad::failuresKeepTheMessages_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("reason");
    QTest::newRow("the phone denies reading")
        << QByteArray("ADB_SIM_CONTENT") << QByteArray("denied") << kSerial << false
        << QStringList{"Permission Denial", "backup file", "companion app"};
    QTest::newRow("the phone is gone")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("none") << kSerial << false
        << QStringList{"device 'SIM0123456789' not found"};
    QTest::newRow("another phone's serial")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("ready") << "OTHER" << false
        << QStringList{"device 'OTHER' not found"};
    QTest::newRow("cancelled while reading") << QByteArray("ADB_SIM_PAUSE_MS") << QByteArray("20")
                                             << kSerial << true << QStringList{"cancelled"};
}

void TestDirectLoad::failuresKeepTheMessages() {
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, value);
    QFETCH(QString, serial);
    QFETCH(bool, cancel);
    QFETCH(QStringList, reason);
    AdbSimFolder adb;
    StoreFixture store;
    const QString path = store.file("phone.xml");
    WriteFile(path, kAwkward);
    ImportSmsFile(path, *store.db);
    const QStringList before = AllColumns(*store.db);
    adb.set("ADB_SIM_SMS", "3000");
    adb.set(setting, value);

    CancelToken cancelled{false};
    try {
        LoadPhoneDirectly(
            adb.paths, serial, *store.db,
            [&](int percent) {
                if (cancel && percent >= 5)
                    cancelled = true;
            },
            cancelled);
        QFAIL("no error raised");
    } catch (const TransferError& error) {
        for (const QString& part : reason)
            QVERIFY2(error.message().contains(part), qPrintable(error.message()));
    }
    QCOMPARE(AllColumns(*store.db), before);
}

QTEST_GUILESS_MAIN(TestDirectLoad)
#include "TestDirectLoad.moc"
