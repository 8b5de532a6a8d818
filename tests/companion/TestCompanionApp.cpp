// The companion app's own bytecode, run on the host JVM, against the real
// command-line tool: what it serves loads to the same rows as the phone
// stand-in gives for the same phone, uploads write back what they should
// (and nothing when they must not), and a computer that comes over Wi-Fi
// gets nothing before the user allows it.
#include "CliFixture.h"
#include "CompanionHarness.h"
#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "app/Settings.h"
#include "store/Connection.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTcpSocket>

using namespace clitest;
using namespace trv::phonesim;

namespace {

// Every column but the row key, row by row in the store's order.
QStringList Rows(const QString& storePath) {
    auto db =
        trv::Connection::Open(storePath, trv::StorePassword(), trv::Connection::Mode::ReadOnly);
    trv::Statement select = db->prepare(QStringLiteral(
        "select ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, locked, person, "
        "protocol, [read], reply__path__present, seen, status, threadId, typeTag "
        "from SmsTable order by RecID"));
    QStringList rows;
    while (select.step()) {
        QStringList fields;
        for (int column = 0; column < 16; ++column)
            fields << select.text(column);
        rows << fields.join(QLatin1Char('\t'));
    }
    return rows;
}

QByteArray Loaded(int count) {
    return "Loaded " + QByteArray::number(count) + " messages\n";
}

// The load's first line; its report follows.
QByteArray FirstLine(const QByteArray& out) {
    return out.left(out.indexOf('\n') + 1);
}

// A phone's messages written by hand, for what the generated phones lack.
QByteArray Document(const QByteArray& records) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<smsData><sms>" + records +
           "</sms><terminalId>350000000000001</terminalId></smsData>\n";
}

QByteArray Record(int id, const QByteArray& body, int type = 1) {
    return "<item><address>+4470000" + QByteArray::number(id) + "</address><body>" + body +
           "</body><date>" + QByteArray::number(1'600'000'000'000 + id * 1000) + "</date><id>" +
           QByteArray::number(id) + "</id><read>1</read><seen>1</seen><threadId>" +
           QByteArray::number(id % 3 + 1) + "</threadId><type>" + QByteArray::number(type) +
           "</type></item>";
}

std::unique_ptr<PhoneSim> StartPhoneSim(const QByteArray& document) {
    PhoneSimOptions options;
    options.port = 0;
    options.document = document;
    auto phone = std::make_unique<PhoneSim>(options);
    if (!phone->start())
        qFatal("phone stand-in: %s", qPrintable(phone->error()));
    return phone;
}

// How many messages of the document are received (1) or sent (2).
int ReceivedAndSent(const QByteArray& document) {
    return int(document.count("<type>1</type>") + document.count("<type>2</type>"));
}

// One exchange on a raw connection: sends bytes, returns the reply lines
// that come before the companion closes or falls silent.
QList<QByteArray> Exchange(QTcpSocket& socket, const QByteArray& bytes, int lines) {
    socket.write(bytes);
    QList<QByteArray> replies;
    while (replies.size() < lines) {
        if (!socket.canReadLine() && !socket.waitForReadyRead(10000))
            break;
        while (socket.canReadLine() && replies.size() < lines)
            replies << socket.readLine().trimmed();
    }
    return replies;
}

} // namespace

class TestCompanionApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadGivesThePhoneSimRows_data();
    void loadGivesThePhoneSimRows();
    void withoutTheRoleOnlyReceivedAndSentAreRead();
    void readPermissionRefusedLoadsNothing();
    void syncWritesBack_data();
    void syncWritesBack();
    void uploadsThatAreRefused_data();
    void uploadsThatAreRefused();
    void wifiComputerMustBeAllowed();
    void incomingSmsIsStoredAndNotified_data();
    void incomingSmsIsStoredAndNotified();
    void mmsNotificationIsStoredToBeFetched_data();
    void mmsNotificationIsStoredToBeFetched();
    void takingTheRoleAsksToNotify_data();
    void takingTheRoleAsksToNotify();
};

void TestCompanionApp::loadGivesThePhoneSimRows_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("count");
    QTest::newRow("empty phone") << PhoneGenerator(1).document(0) << 0;
    QTest::newRow("one message") << PhoneGenerator(2).document(1) << 1;
    // All six types, many scripts, emoji, quotes, ampersands, angle brackets,
    // multi-line bodies and empty fields.
    QTest::newRow("every type, Unicode and markup") << PhoneGenerator(3).document(400) << 400;
    QTest::newRow("20,000 messages") << PhoneGenerator(4).document(20000) << 20000;
    QTest::newRow("CR LF and markup in bodies")
        << Document(Record(1, "first line&#13;\nsecond line") +
                    Record(2, "a &lt;b&gt; &amp; c", 2) +
                    Record(3, "]]&gt; and &#13;&#13;\n\ttab", 5))
        << 3;
}

void TestCompanionApp::loadGivesThePhoneSimRows() {
    QFETCH(QByteArray, document);
    QFETCH(int, count);
    CliHome home;
    CompanionHarness app(document);
    const CliResult load =
        home.run(QStringList{"load", "--store", home.file("app.mdb")} + app.wifiArgs());
    QVERIFY2(load.status == 0, qPrintable(load.err));
    // The load's report follows its first line.
    QCOMPARE(FirstLine(load.out), Loaded(count));
    // The report repeats which view the app read; a document that does not
    // say (the stand-in's) gets no such line.
    QVERIFY2(load.out.contains("The companion app read all six folders (it is the default SMS "
                               "app).\n"),
             load.out.constData());
    QVERIFY(!app.waitFor(
                    QStringLiteral("screen TextView: Sent %1 messages from all folders").arg(count))
                 .isEmpty());

    auto sim = StartPhoneSim(document);
    const CliResult simLoad = home.run({"load", "--store", home.file("sim.mdb"), "--wifi",
                                        "127.0.0.1", "--port", QString::number(sim->port())});
    QVERIFY2(simLoad.status == 0, qPrintable(simLoad.err));
    QVERIFY2(!simLoad.out.contains("companion app"), simLoad.out.constData());
    const QStringList rows = Rows(home.file("app.mdb"));
    QCOMPARE(rows, Rows(home.file("sim.mdb")));
    QCOMPARE(rows.size(), count);
    if (QByteArray(QTest::currentDataTag()).startsWith("CR LF"))
        QVERIFY(rows.at(0).contains("first line\r\nsecond line"));
}

void TestCompanionApp::withoutTheRoleOnlyReceivedAndSentAreRead() {
    const QByteArray document = PhoneGenerator(7).document(120);
    const int visible = ReceivedAndSent(document);
    QVERIFY(visible > 0 && visible < 120);
    CliHome home;
    CompanionHarness app(document, false);
    const CliResult load = home.run(QStringList{"load"} + app.wifiArgs());
    QVERIFY2(load.status == 0, qPrintable(load.err));
    QCOMPARE(FirstLine(load.out), Loaded(visible));
    QVERIFY2(load.out.contains("The companion app could read only received and sent messages; "
                               "make it the default SMS app on the phone to read drafts, outbox, "
                               "failed and queued too.\n"),
             load.out.constData());
    QVERIFY(
        !app.waitFor(
                QStringLiteral("screen TextView: Sent %1 received and sent messages").arg(visible))
             .isEmpty());
}

void TestCompanionApp::readPermissionRefusedLoadsNothing() {
    CliHome home;
    CompanionHarness app(PhoneGenerator(8).document(10), true, false);
    const CliResult load = home.run(QStringList{"load"} + app.wifiArgs());
    QVERIFY(!app.waitFor(QStringLiteral("screen TextView: Cannot read messages")).isEmpty());
    // The user is told what to allow on the phone; the store stays empty.
    QVERIFY2(IsFailure(load) && load.err.contains("allow SMS for it"), qPrintable(load.err));
    QCOMPARE(home.run({"stats"}).out.count('\n'), 0);
}

void TestCompanionApp::syncWritesBack_data() {
    QTest::addColumn<bool>("role");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("screen");
    QTest::newRow("nothing changed writes nothing")
        << true << false << false << "Wrote 0 new and 0 changed";
    QTest::newRow("a message the phone lacks is inserted")
        << true << false << true << "Wrote 1 new and 0 changed";
    QTest::newRow("a changed body is updated")
        << true << true << false << "Wrote 0 new and 1 changed";
    QTest::newRow("without the role nothing is written")
        << false << true << true << "Did not write";
}

void TestCompanionApp::syncWritesBack() {
    QFETCH(bool, role);
    QFETCH(bool, edit);
    QFETCH(bool, add);
    QFETCH(QString, screen);
    const QByteArray document = PhoneGenerator(6).document(60);
    CliHome home;
    CompanionHarness app(document);
    const QStringList before = app.messages();
    QCOMPARE(before.size(), 60);
    QCOMPARE(FirstLine(home.run(QStringList{"load"} + app.wifiArgs()).out), Loaded(60));
    {
        auto db = trv::Connection::Open(home.workingStore(), trv::StorePassword());
        if (edit)
            db->prepare(QStringLiteral("update SmsTable set body = 'edited on the computer' "
                                       "where RecID = (select min(RecID) from SmsTable)"))
                .run();
        if (add)
            db
                ->prepare(QStringLiteral(
                    "insert into SmsTable (ModifyTag, address, body, dateStr, dateOrgStr, idStr, "
                    "[read], seen, threadId, typeTag) values (0, '+4912345', 'only on the "
                    "computer', "
                    "'2024-05-01 10:00:00', '1714557600000', '', '0', '1', '77', 2)"))
                .run();
    }
    if (!role)
        app.command("role off", QStringLiteral("role off"));
    const CliResult sync = home.run(QStringList{"sync"} + app.wifiArgs());
    if (role)
        QCOMPARE(sync.out, QByteArray("Synchronization Finishes\n"));
    else
        QVERIFY2(IsFailure(sync) &&
                     sync.err.contains(
                         "The companion app must be the default SMS app to write messages") &&
                     sync.err.contains("Make this the default SMS app"),
                 qPrintable(sync.err));
    QVERIFY2(!app.waitFor(QStringLiteral("screen TextView: ") + screen).isEmpty(),
             qPrintable(app.lines().join('\n')));

    const QStringList after = app.messages();
    QStringList expected = before;
    if (role && edit) {
        QStringList first = expected[0].split(QLatin1Char('\t'));
        first[5] = QStringLiteral("edited on the computer");
        expected[0] = first.join(QLatin1Char('\t'));
    }
    if (role && add) {
        QCOMPARE(after.size(), 61);
        const QStringList added = after.last().split(QLatin1Char('\t'));
        QCOMPARE(added.mid(1, 3), QStringList({"+4912345", "1714557600000", "2"}));
        QCOMPARE(added.at(5), QStringLiteral("only on the computer"));
        expected << after.last();
    }
    QCOMPARE(after, expected);
}

void TestCompanionApp::uploadsThatAreRefused_data() {
    QTest::addColumn<QByteArray>("upload");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QByteArray>("reason");
    const QByteArray good = Document(Record(900, "would be new"));
    QTest::newRow("not XML") << QByteArray("this is not a document") << qint64(-1)
                             << QByteArray("not a well-formed");
    QTest::newRow("a document type with an entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE smsData [<!ENTITY x \"boom\">]>") +
               good.mid(good.indexOf("<smsData>")).replace("would be new", "&x;")
        << qint64(-1) << QByteArray("not a well-formed");
    QTest::newRow("an external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE smsData SYSTEM \"file:///etc/hostname\">") +
               good.mid(good.indexOf("<smsData>"))
        << qint64(-1) << QByteArray("not a well-formed");
    QTest::newRow("a field that holds elements")
        << Document(Record(901, "<b>bold</b>")) << qint64(-1) << QByteArray("not a well-formed");
    QTest::newRow("more than the announced size")
        << good << qint64(good.size() - 20) << QByteArray("not a well-formed");
    QTest::newRow("too large to take") << QByteArray() << qint64(1) << QByteArray("too large");
}

// Uploads on a raw connection, as a computer could send them.
void TestCompanionApp::uploadsThatAreRefused() {
    QFETCH(QByteArray, upload);
    QFETCH(qint64, announced);
    QFETCH(QByteArray, reason);
    CompanionHarness app(Document(Record(1, "kept as it is")));
    const QStringList before = app.messages();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), app.port());
    QVERIFY(socket.waitForConnected(10000));
    if (upload.isEmpty()) { // a size beyond what the app takes: refused before any byte
        const auto replies =
            Exchange(socket, "SetSms|" + QByteArray::number(qint64(1) << 40) + "\r\n", 1);
        QCOMPARE(replies.size(), 1);
        QVERIFY2(replies.at(0).startsWith("SetSms|REFUSED|") && replies.at(0).contains(reason),
                 replies.at(0));
        QVERIFY(socket.state() == QAbstractSocket::UnconnectedState ||
                socket.waitForDisconnected(10000));
        QCOMPARE(app.messages(), before);
        return;
    }
    const qint64 size = announced < 0 ? upload.size() : announced;
    auto replies = Exchange(socket, "SetSms|" + QByteArray::number(size) + "\r\n", 1);
    QCOMPARE(replies, QList<QByteArray>{"SetSms|OK"});
    replies = Exchange(socket, upload.left(size), 1);
    QCOMPARE(replies.size(), 1);
    QVERIFY2(replies.at(0).startsWith("SetSms|REFUSED|") && replies.at(0).contains(reason),
             replies.at(0));
    QCOMPARE(app.messages(), before);
    // The connection still answers.
    QCOMPARE(Exchange(socket, upload.mid(size).isEmpty() ? "GetStatue\r\n" : "\r\nGetStatue\r\n",
                      upload.mid(size).isEmpty() ? 1 : 2)
                 .last(),
             QByteArray("OK"));
}

void TestCompanionApp::wifiComputerMustBeAllowed() {
    CompanionHarness app(PhoneGenerator(9).document(5), true, true, QStringLiteral("127.0.0.2"));
    QCOMPARE(app.command("click Turn on Wi-Fi", QStringLiteral("clicked")),
             QStringLiteral("clicked"));
    // The screen shows the address to type into "Connect by Wifi".
    const QStringList shown = app.lines().filter(QStringLiteral("Wi-Fi: 127.0.0.2:"));
    QVERIFY2(shown.size() == 1, qPrintable(app.lines().join('\n')));
    const QString wifi = shown.at(0);
    const quint16 port = quint16(wifi.section("Wi-Fi: 127.0.0.2:", 1).section(' ', 0, 0).toUInt());
    QVERIFY(port != 0);

    // Refused: the computer got nothing, not even the status reply.
    {
        QTcpSocket socket;
        socket.bind(QHostAddress(QStringLiteral("127.0.0.3"))); // the computer's own address
        socket.connectToHost(QStringLiteral("127.0.0.2"), port);
        QVERIFY(socket.waitForConnected(10000));
        socket.write("GetStatue\r\nGetSms|1\r\n");
        const QString dialog = app.waitFor(QStringLiteral("dialog A computer asks"));
        QVERIFY2(dialog.contains("at 127.0.0.3 ") && !dialog.contains("(cancelable)"),
                 qPrintable(dialog));
        QCOMPARE(socket.bytesAvailable(), 0);
        QCOMPARE(app.command("refuse", QStringLiteral("answered")), QStringLiteral("answered"));
        QVERIFY(socket.state() == QAbstractSocket::UnconnectedState ||
                socket.waitForDisconnected(10000));
        QCOMPARE(socket.readAll(), QByteArray());
    }
    // Allowed: served, and remembered for the next connection.
    for (int round = 0; round < 2; ++round) {
        QTcpSocket socket;
        socket.bind(QHostAddress(QStringLiteral("127.0.0.3"))); // the computer's own address
        socket.connectToHost(QStringLiteral("127.0.0.2"), port);
        QVERIFY(socket.waitForConnected(10000));
        socket.write("GetStatue\r\n");
        if (round == 0) {
            QVERIFY(!app.waitFor(QStringLiteral("dialog A computer asks")).isEmpty());
            QCOMPARE(app.command("allow", QStringLiteral("answered")), QStringLiteral("answered"));
        }
        QVERIFY(socket.waitForReadyRead(10000));
        QCOMPARE(socket.readLine(), QByteArray("OK\n"));
    }
    // The loopback, which the adb forward reaches, never asks.
    CliHome home;
    QCOMPARE(FirstLine(home.run(QStringList{"load"} + app.wifiArgs()).out), Loaded(5));
}

void TestCompanionApp::incomingSmsIsStoredAndNotified_data() {
    QTest::addColumn<int>("sdk");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("notified");
    QTest::addColumn<QString>("channel"); // empty: none is made
    QTest::newRow("Android 7 has no channels") << 25 << ""
                                               << "See you at 8"
                                               << "SMS from +4915112345 | See you at 8"
                                               << "";
    QTest::newRow("Android 14 through a channel") << 34 << ""
                                                  << "See you at 8"
                                                  << "SMS from +4915112345 | See you at 8"
                                                  << "channel incoming | Incoming messages";
    // The text's start stops before an emoji that would be split.
    QTest::newRow("a long text is cut at a whole character")
        << 34 << "" << QString(79, QLatin1Char('a')) + QStringLiteral("\U0001F600 and more")
        << QStringLiteral("SMS from +4915112345 | ") + QString(79, QLatin1Char('a')) + QChar(0x2026)
        << "channel incoming | Incoming messages";
    QTest::newRow("in German") << 34 << "de"
                               << "Bis gleich"
                               << "SMS von +4915112345 | Bis gleich"
                               << "channel incoming | Eingehende Nachrichten";
}

// While the app holds the role, Android hands it each incoming SMS alone:
// it lands in the inbox and the user is told who sent it and how it starts.
void TestCompanionApp::incomingSmsIsStoredAndNotified() {
    QFETCH(int, sdk);
    QFETCH(QString, language);
    QFETCH(QString, body);
    QFETCH(QString, notified);
    QFETCH(QString, channel);
    CompanionHarness app(Document(Record(1, "already here")), true, true, {}, sdk, language);
    const QStringList before = app.messages();
    QVERIFY(!app.command("deliver +4915112345|" + body.toUtf8(), QStringLiteral("delivered"))
                 .isEmpty());
    QCOMPARE(app.findLine(QStringLiteral("notified ")), QStringLiteral("notified ") + notified);
    QCOMPARE(app.findLine(QStringLiteral("channel ")), channel);
    const QStringList after = app.messages();
    QCOMPARE(after.size(), before.size() + 1);
    const QStringList added = after.last().split(QLatin1Char('\t'));
    QCOMPARE(added.at(1), QStringLiteral("+4915112345"));
    QCOMPARE(added.at(3), QStringLiteral("1")); // the inbox
    QCOMPARE(added.at(5), body);
}

namespace {

QByteArray Text(const QByteArray& text) {
    return text + '\0';
}

// An MMS notification as a WAP push hands it over; header replaces one
// header (found by its first octets) or, when from is empty, adds one.
QByteArray MmsPush(const QByteArray& from = {}, const QByteArray& to = {}) {
    QByteArray pdu = QByteArray::fromHex("8c82") +                             // notification-ind
                     QByteArray::fromHex("98") + Text("T1") +                  // transaction id
                     QByteArray::fromHex("8d92") +                             // version 1.2
                     QByteArray::fromHex("8917") + QByteArray::fromHex("80") + // from, given
                     Text("+4915112345/TYPE=PLMN") + QByteArray::fromHex("9604ea") +
                     Text("Hi") +                            // subject, UTF-8
                     QByteArray::fromHex("8a80") +           // personal
                     QByteArray::fromHex("8e020bb8") +       // 3000 octets
                     QByteArray::fromHex("88058103015180") + // in a day
                     QByteArray::fromHex("83") + Text("http://mmsc.example/x1");
    if (!from.isEmpty()) {
        const qsizetype at = pdu.indexOf(from);
        if (at < 0)
            qFatal("no such header");
        pdu.replace(at, from.size(), to);
    }
    return pdu;
}

} // namespace

void TestCompanionApp::mmsNotificationIsStoredToBeFetched_data() {
    QTest::addColumn<QByteArray>("pdu");
    QTest::addColumn<QStringList>("stored"); // what the two rows hold; empty: nothing
    QTest::addColumn<QString>("why");        // the log's reason when dropped
    const QStringList row{"ct_l=http://mmsc.example/x1",
                          "m_size=3000",
                          "m_type=130",
                          "msg_box=1",
                          "read=0",
                          "sub=Hi",
                          "sub_cs=106",
                          "tr_id=T1"};
    QTest::newRow("a notification")
        << MmsPush()
        << row + QStringList{"address=+4915112345/TYPE=PLMN", "charset=106", "msg_id=1", "type=137"}
        << "";
    QTest::newRow("the sender to be inserted")
        << MmsPush(QByteArray::fromHex("891780") + Text("+4915112345/TYPE=PLMN"),
                   QByteArray::fromHex("890181"))
        << row + QStringList{"address=insert-address-token", "type=137"} << "";
    QTest::newRow("cut short") << MmsPush().chopped(6) << QStringList()
                               << "it ends in the middle of a header";
    QTest::newRow("a retrieved message, not a notification")
        << MmsPush(QByteArray::fromHex("8c82"), QByteArray::fromHex("8c84")) << QStringList()
        << "it is not the notification of an MMS";
    QTest::newRow("no content location")
        << MmsPush(QByteArray::fromHex("83") + Text("http://mmsc.example/x1"), {}) << QStringList()
        << "it has no content location";
    QTest::newRow("a length past the end")
        << MmsPush(QByteArray::fromHex("8a80"), QByteArray::fromHex("851f8fffff7f"))
        << QStringList() << "a length runs past its end";
}

// While the app holds the role, an MMS notification comes to it alone: it
// is stored where the user's own SMS app finds MMS still to fetch, or, when
// it cannot be read, logged and kept as it came.
void TestCompanionApp::mmsNotificationIsStoredToBeFetched() {
    QFETCH(QByteArray, pdu);
    QFETCH(QStringList, stored);
    QFETCH(QString, why);
    CompanionHarness app(Document(Record(1, "x")));
    QVERIFY(!app.command("push " + pdu.toHex(), QStringLiteral("pushed")).isEmpty());
    QVERIFY(!app.command("mms", QStringLiteral("mms end")).isEmpty());
    const QStringList rows = app.lines().filter(QRegularExpression(QStringLiteral("^mms \\{")));
    const QString logged =
        app.findLine(QStringLiteral("log TextroveCompanion: MMS notification kept as it came: "));
    const QString files = app.command("files", QStringLiteral("files"));
    if (stored.isEmpty()) {
        QVERIFY2(rows.isEmpty(), qPrintable(rows.join('\n')));
        QVERIFY2(logged.endsWith(why), qPrintable(logged));
        QVERIFY2(files.contains(QRegularExpression(QStringLiteral("mms-\\d+\\.pdu"))),
                 qPrintable(files));
        return;
    }
    QVERIFY2(logged.isEmpty(), qPrintable(logged));
    QVERIFY2(!files.contains(QStringLiteral("mms-")), qPrintable(files));
    QCOMPARE(rows.size(), 2);
    const QString all = rows.join(QLatin1Char(' '));
    for (const QString& part : stored)
        QVERIFY2(all.contains(part + QLatin1Char(',')) || all.contains(part + QLatin1Char('}')),
                 qPrintable(part + QStringLiteral(" not in ") + all));
    // Expires a day after it came, in seconds.
    const qint64 expiry =
        rows.at(0).section(QStringLiteral("exp="), 1).section(QLatin1Char(','), 0, 0).toLongLong();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(expiry > now + 86'000 && expiry <= now + 86'400, qPrintable(rows.at(0)));
}

void TestCompanionApp::takingTheRoleAsksToNotify_data() {
    QTest::addColumn<int>("sdk");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Android 12 needs no leave") << 32 << false;
    QTest::newRow("Android 13 asks for it") << 33 << true;
}

void TestCompanionApp::takingTheRoleAsksToNotify() {
    QFETCH(int, sdk);
    QFETCH(bool, asks);
    CompanionHarness app(Document(Record(1, "x")), false, true, {}, sdk);
    // The role button says plainly that the role goes back after writing.
    QVERIFY2(app.findLine(QStringLiteral("screen Button: Make this the default SMS app"))
                 .contains(QStringLiteral("Give the role back after writing")),
             qPrintable(app.lines().join('\n')));
    QVERIFY(!app.command("grant-role", QStringLiteral("role granted")).isEmpty());
    QCOMPARE(
        !app.findLine(QStringLiteral("asked for android.permission.POST_NOTIFICATIONS")).isEmpty(),
        asks);
}

QTEST_GUILESS_MAIN(TestCompanionApp)
#include "TestCompanionApp.moc"
