#include "CliFixture.h"
#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "app/AppPaths.h"
#include "link/AdbServerRelease.h"
#include "link/UsbMessages.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace clitest;
using namespace trv::phonesim;

namespace {

// Used both to generate a phone's messages and for the count the tool must report, so the two
// cannot drift apart.
constexpr int kPhoneMessages = 400;

// The store as it is before a transfer that should fail. Several tests rely on there being exactly
// two messages, counting two lines of list or a total of 2 in stats.
const std::vector<Sms> kPrevious = {
    {"+4911", "2023-01-01 10:00:00", "kept one", 1, "7"},
    {"+4922", "2023-01-02 11:00:00", "kept two", 2, "8"},
};

// Port 0 lets the system pick a free port, so callers must ask the started phone for its number.
// The options are taken by value: a caller's own copy stays unchanged and can be edited later for
// setOptions().
std::unique_ptr<PhoneSim> StartPhone(PhoneSimOptions options) {
    options.port = 0;
    auto phone = std::make_unique<PhoneSim>(options);
    if (!phone->start())
        qFatal("phone stand-in: %s", qPrintable(phone->error()));
    return phone;
}

// Reads the port from the running phone, so the arguments have to be built before the phone is
// destroyed.
QStringList Wifi(const PhoneSim& phone) {
    return {"--wifi", "127.0.0.1", "--port", QString::number(phone.port())};
}

// The tool's entire standard output after a load. Progress goes to standard error, so the tests
// can compare for equality.
QByteArray Loaded(int count) {
    return "Loaded " + QByteArray::number(count) + " messages\n";
}

// The load's first line; the report's lines follow it.
QByteArray FirstLine(const QByteArray& out) {
    return out.left(out.indexOf('\n') + 1);
}

// The contact lines' counts of stats output, added up.
int ContactTotal(const QByteArray& stats) {
    // The count is the last tab-separated field: a line "contact", "1", "BANK", "1" adds 1. A
    // field that is no number adds 0 and so shows up as a total that is too small.
    int total = 0;
    for (const QByteArray& line : stats.split('\n'))
        if (line.startsWith("contact\t"))
            total += line.split('\t').last().toInt();
    return total;
}

// A program folder (with a blank in its name) holding a copy of the tool,
// the sync template and the adb stand-in as AdbSource/adb, which forwards
// to the phone stand-in's port and is further set up by settings (lines of
// its adb-sim.ini). Without the companion package the tool reads the phone
// directly. Every adb server is ended on the way out.
class UsbProgramFolder {
public:
    explicit UsbProgramFolder(quint16 phonePort, const QByteArray& settings = {},
                              bool companion = true) {
        const QString source = dir_.path() + "/Prog Dir/AdbSource";
        QDir().mkpath(source);
        QFile::copy(CLI_PATH, program());
        QFile::copy(TEMPLATE_PATH, dir_.path() + "/Prog Dir/TrvTempltData.xml");
        QFile::copy(ADB_SIM_PATH, source + "/adb");
        adbPaths_.adbExePath = source + "/adb"; // for the release on the way out
        if (companion) {
            // The contents are just a placeholder text. The inner block closes the file before the
            // next one is written.
            QFile apk(source + "/trvCompanion.apk");
            apk.open(QIODevice::WriteOnly);
            apk.write("companion package");
        }
        QFile ini(source + "/adb-sim.ini");
        ini.open(QIODevice::WriteOnly);
        // The settings follow the phone line, so each needs its own newline. The file is closed
        // when the constructor returns, before a test can start the tool.
        ini.write("phone=127.0.0.1:" + QByteArray::number(phonePort) + "\n" + settings);
    }
    // Runs before the members are destroyed, so the adb program still exists when the server is
    // released and the temporary folder goes afterwards.
    ~UsbProgramFolder() { trv::ReleaseAdbPort(adbPaths_); }
    QString program() const { return dir_.path() + "/Prog Dir/textrove-cli"; }

private:
    QTemporaryDir dir_;
    trv::Paths adbPaths_;
};

} // namespace

class TestCliTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadStatsSyncOverWifi();
    void loadAndSyncOverUsb();
    void syncSendsOnlySms();
    void failuresKeepTheStore_data();
    void failuresKeepTheStore();
    void directLoadOverUsb();
    void directFailuresKeepTheStore_data();
    void directFailuresKeepTheStore();
    void distributionAdbWithoutAPhoneSaysNotConnected();
    void missingAdbIsToldInWords();
    void readOnlyStoreIsReadNeverWritten();
    void failedLoadEndsCleanlyEveryTime();
    void failedLoadIntoANewStoreLeavesNothing_data();
    void failedLoadIntoANewStoreLeavesNothing();
    void watchLoadsEachConnectionOnce_data();
    void watchLoadsEachConnectionOnce();
    void loadModes_data();
    void loadModes();
    void snapshotsListAndRestore();
    void secondTransferOnTheSameStoreIsRefused_data();
    void secondTransferOnTheSameStoreIsRefused();
};

void TestCliTransfer::loadStatsSyncOverWifi() {
    CliHome home;
    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(kPhoneMessages);
    auto phone = StartPhone(options);

    const CliResult load = home.run(QStringList{"load"} + Wifi(*phone));
    QCOMPARE(load.status, 0);
    QCOMPARE(FirstLine(load.out), Loaded(kPhoneMessages));
    QVERIFY2(load.err.contains("progress 100%"), qPrintable(load.err));

    const CliResult stats = home.run({"stats"});
    QCOMPARE(stats.status, 0);
    QVERIFY(stats.out.startsWith("Inbox\t"));
    QCOMPARE(ContactTotal(stats.out), kPhoneMessages);
    // The load built the search index before it ended: nothing is left to do.
    QVERIFY2(stats.out.contains("\nindex\tcomplete\n"), stats.out.constData());
    QVERIFY2(stats.err.isEmpty(), qPrintable(stats.err));

    const CliResult sync = home.run(QStringList{"sync"} + Wifi(*phone));
    QCOMPARE(sync.status, 0);
    QCOMPARE(sync.out, QByteArray("Synchronization Finishes\n"));
    QCOMPARE(phone->uploadCount(), 1);
    QVERIFY(phone->lastUpload().contains(PhoneGenerator(5).terminalId().toUtf8()));

    // What the phone got loads back to the very same list.
    options.document = phone->lastUpload();
    phone->setOptions(options);
    const QString copy = home.file("copy.mdb");
    QCOMPARE(FirstLine(home.run(QStringList{"load", "--store", copy} + Wifi(*phone)).out),
             Loaded(kPhoneMessages));
    QCOMPARE(home.run({"list", "--store", copy}).out, home.run({"list"}).out);
}

// The USB route through the adb stand-in; the sync's connection first ends
// the adb server the load left on this test's adb server port.
void TestCliTransfer::loadAndSyncOverUsb() {
    CliHome home;
    PhoneSimOptions options;
    options.document = PhoneGenerator(9).document(kPhoneMessages);
    auto phone = StartPhone(options);
    UsbProgramFolder folder(phone->port());

    const CliResult load = home.run({"load", "--usb"}, folder.program());
    QVERIFY2(load.status == 0, qPrintable(load.err));
    QCOMPARE(FirstLine(load.out), Loaded(kPhoneMessages));

    const CliResult sync = home.run({"sync", "--usb"}, folder.program());
    QVERIFY2(sync.status == 0, qPrintable(sync.err));
    QCOMPARE(sync.out, QByteArray("Synchronization Finishes\n"));
    QCOMPARE(phone->uploadCount(), 1);
}

// An imported MMS stays here: the phone gets the SMS alone, and is told so.
void TestCliTransfer::syncSendsOnlySms() {
    CliHome home;
    const QString backup = home.writeFile(
        "backup.xml",
        "<smses count=\"2\"><sms address=\"+4911\" date=\"1700000000000\" type=\"1\" "
        "body=\"plain sms\" read=\"1\"/><mms date=\"1700000100000\" msg_box=\"1\" "
        "address=\"+4922\" m_id=\"id-1\" m_type=\"132\"><parts><part seq=\"0\" "
        "ct=\"text/plain\" text=\"mms caption\"/><part seq=\"1\" ct=\"image/png\" "
        "name=\"a.png\" data=\"iVBORw0KGgo=\"/></parts><addrs><addr address=\"+4922\" "
        "type=\"137\"/></addrs></mms></smses>");
    const CliResult import = home.run({"import", backup});
    QVERIFY2(import.status == 0, qPrintable(import.err));
    auto phone = StartPhone({});

    const CliResult sync = home.run(QStringList{"sync"} + Wifi(*phone));
    QVERIFY2(sync.status == 0, qPrintable(sync.err));
    QCOMPARE(sync.out, QByteArray("Synchronization Finishes\n1 MMS stay on this computer: only "
                                  "SMS are written to the phone.\n"));
    QCOMPARE(phone->uploadCount(), 1);
    const QByteArray sent = phone->lastUpload();
    QVERIFY2(sent.contains("<body>plain sms</body>"), sent.constData());
    QVERIFY(!sent.contains("mms caption"));
    QCOMPARE(sent.count("<item>"), 1);
}

void TestCliTransfer::failuresKeepTheStore_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("misbehaviour");
    QTest::newRow("load: status reply is not OK") << "load"
                                                  << "GetStatue"
                                                  << "ok"
                                                  << "";
    QTest::newRow("load: negative size") << "load"
                                         << "GetSms"
                                         << "GetSms|-5"
                                         << "";
    QTest::newRow("load: connection closed mid-download") << "load"
                                                          << ""
                                                          << ""
                                                          << "close";
    QTest::newRow("load: document that does not parse") << "load"
                                                        << ""
                                                        << ""
                                                        << "garbage";
    QTest::newRow("load: nothing listens") << "load"
                                           << ""
                                           << ""
                                           << "absent";
    QTest::newRow("load: a chunk longer than asked") << "load"
                                                     << ""
                                                     << ""
                                                     << "chunk-extra";
    QTest::newRow("load: the status reply drips in for ever") << "load"
                                                              << ""
                                                              << ""
                                                              << "drip";
    QTest::newRow("sync: confirmed before the upload, then closed") << "sync"
                                                                    << ""
                                                                    << ""
                                                                    << "early-close";
    QTest::newRow("sync: confirmed before the upload, then reset") << "sync"
                                                                   << ""
                                                                   << ""
                                                                   << "early-reset";
    QTest::newRow("sync: confirmed before the upload, then nothing read") << "sync"
                                                                          << ""
                                                                          << ""
                                                                          << "early-idle";
    QTest::newRow("sync: upload refused") << "sync"
                                          << "SetSms"
                                          << "SetSms|NO"
                                          << "";
    QTest::newRow("load: the app may not read messages") << "load"
                                                         << "GetSms"
                                                         << "GetSms|0|READ_SMS not granted"
                                                         << "";
    QTest::newRow("sync: the app is not the default SMS app")
        << "sync"
        << "SetSmsDone"
        << "SetSms|REFUSED|the companion app is not the default SMS app"
        << "";
    QTest::newRow("sync: wrong final reply") << "sync"
                                             << "SetSmsDone"
                                             << "SetSms|FAILED"
                                             << "";
}

void TestCliTransfer::failuresKeepTheStore() {
    QFETCH(QString, command);
    QFETCH(QString, step);
    QFETCH(QString, reply);
    QFETCH(QString, misbehaviour);
    CliHome home;
    home.makeStore(home.workingStore(), kPrevious);
    const QByteArray before = home.run({"list"}).out;
    // Makes sure that there is something to lose: if the list were empty, the comparison at the
    // end would hold without proving anything.
    QCOMPARE(before.count('\n'), 2);

    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(2000);
    if (!step.isEmpty())
        options.reply.insert(step, reply);
    if (misbehaviour == "close")
        options.closeInChunk = 1;
    if (misbehaviour == "garbage")
        options.document = "<sms><item><body>unfinished";
    if (misbehaviour == "chunk-extra")
        options.chunkExtra = "<item><body>unasked</body></item>";
    if (misbehaviour == "drip")
        options.dripAt = "GetStatue";
    // A keyword not in this table, or none, gives EarlyConfirm::No, so the rows about load run
    // with the normal order of replies.
    const QHash<QString, EarlyConfirm> early{{"early-close", EarlyConfirm::Close},
                                             {"early-reset", EarlyConfirm::Reset},
                                             {"early-idle", EarlyConfirm::Idle}};
    options.earlyConfirm = early.value(misbehaviour, EarlyConfirm::No);
    auto phone = StartPhone(options);
    // Taken before the phone may be destroyed below, since the port is known to the phone alone.
    const QStringList route = Wifi(*phone);
    // With the phone gone nothing listens on its port any more, but the tool is still sent there.
    if (misbehaviour == "absent")
        phone.reset();

    const CliResult result = home.run(QStringList{command} + route);
    QVERIFY2(IsFailure(result), qPrintable(QString::number(result.status) + " " + result.err));
    // The same text as before means that neither message was removed or changed, and that no part
    // of the failed transfer was added.
    QCOMPARE(home.run({"list"}).out, before);
}

// Without the companion package the phone is read over adb: the same list
// as a companion load of the same phone; several phones need --serial.
void TestCliTransfer::directLoadOverUsb() {
    CliHome home;
    PhoneSimOptions options;
    options.document = PhoneGenerator().document(kPhoneMessages);
    auto phone = StartPhone(options);
    const QByteArray messages = "sms=" + QByteArray::number(kPhoneMessages) + "\n";
    const QString companionStore = home.file("companion.mdb");
    QCOMPARE(FirstLine(home.run(QStringList{"load", "--store", companionStore} + Wifi(*phone)).out),
             Loaded(kPhoneMessages));

    UsbProgramFolder folder(phone->port(), messages + "devices=several\n", false);
    const CliResult ambiguous = home.run({"load", "--usb"}, folder.program());
    QCOMPARE(ambiguous.status, 1);
    QVERIFY2(ambiguous.err.contains("SIM0123456789 (SimPhone_1), SIM9876543210 (SimPhone_2)") &&
                 ambiguous.err.contains("--serial"),
             qPrintable(ambiguous.err));

    const CliResult load =
        home.run({"load", "--usb", "--serial", "SIM9876543210"}, folder.program());
    QVERIFY2(load.status == 0, qPrintable(load.err));
    QCOMPARE(FirstLine(load.out), Loaded(kPhoneMessages));
    QVERIFY2(load.err.contains("progress 100%"), qPrintable(load.err));
    QCOMPARE(home.run({"list"}).out, home.run({"list", "--store", companionStore}).out);
    QVERIFY(phone->commands().size() > 0); // only the Wi-Fi load reached the companion
    const qsizetype companionCommands = phone->commands().size();

    const CliResult sync =
        home.run({"sync", "--usb", "--serial", "SIM9876543210"}, folder.program());
    QCOMPARE(sync.status, 1);
    QVERIFY2(sync.err.contains("writing messages back needs the companion app"),
             qPrintable(sync.err));
    QCOMPARE(phone->commands().size(), companionCommands);
}

void TestCliTransfer::directFailuresKeepTheStore_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the phone denies reading")
        << QByteArray("content=denied\n") << QStringList{"--direct"} << "Permission Denial";
    QTest::newRow("unauthorized") << QByteArray("devices=unauthorized\n") << QStringList{"--direct"}
                                  << "\"Allow USB debugging?\"";
    QTest::newRow("a serial not attached")
        << QByteArray() << QStringList{"--direct", "--serial", "NOPE"} << "NOPE";
    // adb ends well after a third of the rows: no "Loaded 16 messages".
    QTest::newRow("a read cut short with status 0")
        << QByteArray("read=short\n") << QStringList{"--direct"}
        << "the phone counted 50 messages but sent only 16";
    QTest::newRow("adb killed while reading")
        << QByteArray("read=killed\n") << QStringList{"--direct"}
        << "could not read the phone's messages: adb was ended by signal 9";
}

void TestCliTransfer::directFailuresKeepTheStore() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    CliHome home;
    home.makeStore(home.workingStore(), kPrevious);
    const QByteArray before = home.run({"list"}).out;
    UsbProgramFolder folder(1, "sms=50\n" + settings);
    const CliResult result = home.run(QStringList{"load", "--usb"} + arguments, folder.program());
    QVERIFY2(IsFailure(result), qPrintable(result.err));
    QVERIFY2(result.err.contains(reason.toUtf8()), qPrintable(result.err));
    QCOMPARE(home.run({"list"}).out, before);

    // Into a store that is not there yet: none is made.
    const QStringList files = home.allFiles();
    const CliResult fresh =
        home.run(QStringList{"load", "--usb", "--store", home.file("new.mdb")} + arguments,
                 folder.program());
    QVERIFY2(IsFailure(fresh), qPrintable(fresh.err));
    QCOMPARE(home.allFiles(), files);
}

// The distribution's adb with no phone attached: the tool says "not
// connected" and nothing else happens.
void TestCliTransfer::distributionAdbWithoutAPhoneSaysNotConnected() {
    // Skips where this adb is not installed, because the test is about how the real program
    // answers.
    if (!QFileInfo("/usr/bin/adb").isExecutable())
        QSKIP("no adb installed from the distribution");
    trv::Paths adbPaths;
    adbPaths.adbExePath = "/usr/bin/adb";
    QTemporaryDir folder; // the tool without AdbSource beside it
    const QString program = folder.path() + "/textrove-cli";
    QFile::copy(CLI_PATH, program);
    CliHome home;
    const CliResult result = home.run({"load", "--usb"}, program);
    // Comes before any check: QSKIP and a failed QCOMPARE leave the function at once, and the
    // server would then keep running.
    trv::ReleaseAdbPort(adbPaths); // the server adb started
    // A phone that happens to be attached makes the expected message impossible, so this is a skip
    // and not a failure.
    if (result.err.contains("found. Its messages"))
        QSKIP("a phone is attached to this computer");
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, QString("error: Android phone is not connected or Android USB driver "
                                 "is not installed. Meanwhile, please enable USB debugging "
                                 "on your phone.\n"));
    QVERIFY(!QFileInfo::exists(home.workingStore())); // nothing else ran
}

void TestCliTransfer::missingAdbIsToldInWords() {
    QTemporaryDir folder; // no AdbSource, and no adb on the PATH
    const QString program = folder.path() + "/textrove-cli";
    QFile::copy(CLI_PATH, program);
    CliHome home;
    QProcessEnvironment env = home.environment();
    // The PATH is replaced, not extended. The folder holds nothing but the copied tool, so an adb
    // installed on the computer cannot be found either.
    env.insert("PATH", folder.path());
    const CliResult result = home.run({"load", "--usb"}, program, env);
    QCOMPARE(result.status, 1);
    // The wording comes from the program's own function; the test fixes the prefix, the newline
    // and that nothing else is printed.
    QCOMPARE(result.err, "error: " + trv::AdbMissingText() + "\n");
}

// A store the user may not write, in a folder anyone may write (as a shared
// folder is): read as it is, nothing made beside it, every write refused.
// As root, whom no permission stops, the tool runs as the user nobody.
void TestCliTransfer::readOnlyStoreIsReadNeverWritten() {
    CliHome home;
    const QString folder = home.file("shared");
    QDir().mkpath(folder);
    const QString store = folder + "/TrvData.mdb";
    home.makeStore(store, kPrevious);
    const QByteArray bytes = ReadAll(store);
    const RestrictedTool tool = MakeStoreUnwritable(home, store);
    if (!tool.skipReason.isEmpty())
        QSKIP(qPrintable(tool.skipReason));
    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(10);
    auto phone = StartPhone(options);

    const CliResult stats = home.run({"stats", "--store", store}, tool.program, {}, tool.inChild);
    QVERIFY2(stats.status == 0, qPrintable(stats.err));
    QVERIFY2(stats.err.contains("is read-only"), qPrintable(stats.err));
    QCOMPARE(ContactTotal(stats.out), 2);
    const CliResult load = home.run(QStringList{"load", "--store", store} + Wifi(*phone),
                                    tool.program, {}, tool.inChild);
    QVERIFY2(IsFailure(load), qPrintable(load.err));
    QVERIFY2(load.err.contains("is read-only"), qPrintable(load.err));
    QCOMPARE(phone->commands(), QStringList{}); // refused before the phone was asked
    // Read directly over adb: refused before the phone's messages are asked
    // for (this phone would deny them).
    UsbProgramFolder usb(1, "sms=5\ncontent=denied\n", false);
    QVERIFY(QFile::setPermissions(QFileInfo(QFileInfo(usb.program()).path()).path(),
                                  QFileDevice::Permissions(0x7755)));
    const CliResult direct =
        home.run({"load", "--usb", "--store", store}, usb.program(), {}, tool.inChild);
    QVERIFY2(IsFailure(direct), qPrintable(direct.err));
    QVERIFY2(direct.err.contains("is read-only") && !direct.err.contains("Permission Denial"),
             qPrintable(direct.err));

    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"TrvData.mdb"});
    QCOMPARE(ReadAll(store), bytes);
}

// A load that fails in the worker after it opened the store, over and over:
// the tool must end with its error every time, never with a crash, an abort
// or a hang while the worker's thread is still cleaning up as main returns
// (one run in a few hundred did, and AddressSanitizer saw a double free).
void TestCliTransfer::failedLoadEndsCleanlyEveryTime() {
    CliHome home;
    home.makeStore(home.workingStore(), kPrevious);
    PhoneSimOptions options;
    // One complete message, but the outer element is never closed. The fault shows at the end of
    // the document, after a message has already been read.
    options.document = "<r><sms><i><body>x</body></i></sms>";
    auto phone = StartPhone(options);
    // The variable raises the number of runs for a longer hunt. Unset, not a number, zero or
    // negative all give 60.
    const int runs = qEnvironmentVariableIntValue("TRV_FAILED_LOAD_RUNS") > 0
                         ? qEnvironmentVariableIntValue("TRV_FAILED_LOAD_RUNS")
                         : 60;
    for (int run = 0; run < runs; ++run) {
        const CliResult load = home.run(QStringList{"load"} + Wifi(*phone));
        // The run number is part of the message, as a fault that depends on timing may show in a
        // late run.
        QVERIFY2(
            IsFailure(load),
            qPrintable(
                QStringLiteral("run %1: status %2: %3").arg(run).arg(load.status).arg(load.err)));
        QVERIFY2(load.err.contains("well-formed"), qPrintable(load.err));
    }
    // After all the runs the two earlier messages are still there and no x was added.
    QCOMPARE(home.run({"list"}).out.count('\n'), 2);
}

void TestCliTransfer::failedLoadIntoANewStoreLeavesNothing_data() {
    QTest::addColumn<QString>("misbehaviour");
    QTest::newRow("a document that does not parse") << "garbage";
    QTest::newRow("a status reply other than OK") << "status";
    QTest::newRow("a connection closed mid-download") << "close";
}

// A store is made only by a load that succeeds.
void TestCliTransfer::failedLoadIntoANewStoreLeavesNothing() {
    QFETCH(QString, misbehaviour);
    CliHome home;
    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(2000);
    if (misbehaviour == "garbage")
        options.document = "<r><sms><i><body>x</body></i></sms>";
    // Any answer other than OK must stop the load at its first request.
    if (misbehaviour == "status")
        options.reply.insert("GetStatue", "BUSY");
    if (misbehaviour == "close")
        options.closeInChunk = 1;
    auto phone = StartPhone(options);
    const QString store = home.file("new.mdb");
    // Taken after the home and the phone are set up, just before the load, so any further file is
    // the tool's doing.
    const QStringList files = home.allFiles();

    const CliResult load = home.run(QStringList{"load", "--store", store} + Wifi(*phone));
    QVERIFY2(IsFailure(load), qPrintable(load.err));
    // Covers more than the store itself: a leftover lock or temporary file anywhere in the home
    // also makes the lists differ.
    QCOMPARE(home.allFiles(), files);
    QVERIFY(IsFailure(home.run({"stats", "--store", store})));
}

// Two loads in one home onto one store: the second is refused while the
// first runs, and the store ends up holding the first phone's messages only.
void TestCliTransfer::secondTransferOnTheSameStoreIsRefused_data() {
    QTest::addColumn<bool>("direct");
    QTest::newRow("the first from the companion app") << false;
    QTest::newRow("the first read directly over adb") << true;
}

void TestCliTransfer::secondTransferOnTheSameStoreIsRefused() {
    QFETCH(bool, direct);
    CliHome home;
    home.makeStore(home.workingStore(), kPrevious);
    QString program = CLI_PATH;
    QStringList firstLoad{"load", "--replace"};
    int firstCount = 60;
    std::unique_ptr<PhoneSim> slow;
    std::unique_ptr<UsbProgramFolder> usb;
    if (direct) {
        firstCount = 300;
        usb = std::make_unique<UsbProgramFolder>(1, "sms=300\npause=300\n", false);
        program = usb->program();
        firstLoad << "--usb"; // the rows come over some seconds
    } else {
        PhoneSimOptions slowOptions;
        slowOptions.document = PhoneGenerator(5).document(firstCount);
        slowOptions.trickleMs = 100; // the document comes over some seconds
        slowOptions.trickleBytes = 1024;
        slow = StartPhone(slowOptions);
        firstLoad << Wifi(*slow);
    }
    PhoneSimOptions quickOptions;
    quickOptions.document = PhoneGenerator(6).document(7);
    auto quick = StartPhone(quickOptions);

    QProcess first;
    first.setProcessEnvironment(home.environment());
    first.start(program, firstLoad);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.workingStore() + ".transfer-lock"), 10000);
    const CliResult second = home.run(QStringList{"load"} + Wifi(*quick));
    QVERIFY2(IsFailure(second), qPrintable(second.err));
    QVERIFY2(second.err.contains("Another transfer is using the store"), qPrintable(second.err));
    QCOMPARE(quick->commands(), QStringList{});

    QVERIFY(first.waitForFinished(60000));
    QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
    QCOMPARE(FirstLine(first.readAllStandardOutput()), Loaded(firstCount));
    QCOMPARE(home.run({"list"}).out.count('\n'), firstCount);
    QVERIFY(!QFile::exists(home.workingStore() + ".transfer-lock"));
    QCOMPARE(QDir(home.dataDir()).entryList({"TrvTmpData*"}, QDir::Files), QStringList{});
}

// "watch" against the adb stand-in's track-devices (or, without it, its
// device list): each connection of the phone loads once, adding only what
// is new; a blocked phone is told once; another phone is left alone.
void TestCliTransfer::watchLoadsEachConnectionOnce_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected"); // in order
    QTest::addColumn<int>("loads");
    QTest::newRow("appears, goes, comes back")
        << QByteArray("track=none,ready,none,ready\ntrackms=2500\n")
        << QStringList{} // The phone may go while its first load still runs (a slow machine),
                         // so "gone" is not ordered against that load's report.
        << QStringList{"Phone SIM0123456789 is ready", "Phone SIM0123456789 is gone",
                       "Phone SIM0123456789 is ready", "Added: 0"}
        << 2;
    QTest::newRow("unauthorized is told once, then loaded when allowed")
        << QByteArray("track=unauthorized,unauthorized,unauthorized,ready\ntrackms=700\n")
        << QStringList{}
        << QStringList{"Phone SIM0123456789 is unauthorized", "Phone SIM0123456789 is ready",
                       "Added: 20"}
        << 1;
    QTest::newRow("two phones, the one asked for")
        << QByteArray("track=ready,several\ntrackms=700\ndevices=several\n")
        << QStringList{"--serial", "SIM9876543210"}
        << QStringList{"Phone SIM9876543210 is ready", "Added: 20"} << 1;
    QTest::newRow("an adb without track-devices")
        << QByteArray() << QStringList{}
        << QStringList{"cannot track devices", "Phone SIM0123456789 (SimPhone_1) is ready",
                       "Added: 20"}
        << 1;
}

void TestCliTransfer::watchLoadsEachConnectionOnce() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    QFETCH(int, loads);
    CliHome home;
    UsbProgramFolder folder(1, "sms=20\n" + settings, false);
    QProcess watch;
    watch.setProcessEnvironment(home.environment());
    watch.start(folder.program(), QStringList{"watch"} + options);
    QByteArray out;
    auto seen = [&] {
        out += watch.readAllStandardOutput();
        return out.count("Loaded 20 messages") == loads && out.contains(expected.back().toUtf8());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(seen(), out.constData(), 30000);
    watch.kill();
    watch.waitForFinished();
    out += watch.readAllStandardOutput();
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = out.indexOf(line.toUtf8(), at);
        QVERIFY2(at >= 0, qPrintable(line + " in order in:\n" + out));
    }
    QVERIFY2(out.indexOf("Added: 20") >= 0 &&
                 (!out.contains("Added: 0") || out.indexOf("Added: 20") < out.indexOf("Added: 0")),
             out.constData());
    QCOMPARE(out.count("is unauthorized"), expected.first().endsWith("unauthorized") ? 1 : 0);
    QVERIFY(!out.contains("SIM0123456789") || options.isEmpty());
    QCOMPARE(home.run({"list"}).out.count('\n'), 20);
}

// A store holding two messages the phone lacks: a plain load refuses and
// changes nothing, --add keeps them, --replace drops them after a snapshot.
void TestCliTransfer::loadModes_data() {
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("snapshots");
    QTest::newRow("plain") << QStringList{} << 1 << 2
                           << QString("error: the store holds 2 messages that the phone does "
                                      "not have; give --add to keep them and add the phone's "
                                      "new messages, or --replace to put the phone's messages "
                                      "in their place\n")
                           << 0;
    QTest::newRow("--add") << QStringList{"--add"} << 0 << 2 + kPhoneMessages
                           << QString("Kept here, no longer on the phone: 2\n") << 1;
    QTest::newRow("--replace") << QStringList{"--replace"} << 0 << kPhoneMessages
                               << QString("Replaced the 2 messages kept here with the phone's\n")
                               << 1;
}

void TestCliTransfer::loadModes() {
    QFETCH(QStringList, mode);
    QFETCH(int, status);
    QFETCH(int, rows);
    QFETCH(QString, said);
    QFETCH(int, snapshots);
    CliHome home;
    home.makeStore(home.workingStore(), kPrevious);
    const QByteArray before = home.run({"list"}).out;
    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(kPhoneMessages);
    auto phone = StartPhone(options);

    const CliResult load = home.run(QStringList{"load"} + mode + Wifi(*phone));
    QCOMPARE(load.status, status);
    const QString output = QString::fromUtf8(load.out) + load.err;
    QVERIFY2(output.contains(said), qPrintable(output));
    QCOMPARE(home.run({"list"}).out.count('\n'), rows);
    if (status != 0) {
        QCOMPARE(load.err.count(QStringLiteral("error:")), 1);
        QCOMPARE(home.run({"list"}).out, before);
    }
    const QByteArray listed = home.run({"snapshots"}).out;
    QCOMPARE(listed.count("replaced by: load"), snapshots);
    // Adding the same phone again adds nothing, whatever was chosen first.
    if (status == 0) {
        const CliResult again = home.run(QStringList{"load", "--add"} + Wifi(*phone));
        QCOMPARE(again.status, 0);
        QVERIFY2(again.out.contains("Added: 0\n"), again.out.constData());
        QCOMPARE(home.run({"list"}).out.count('\n'), rows);
    }
}

// Two loads, then the list of snapshots and a restore of the older one.
void TestCliTransfer::snapshotsListAndRestore() {
    CliHome home;
    home.makeStore(home.workingStore(), kPrevious);
    QCOMPARE(home.run({"snapshots"}).out, QByteArray("No snapshots are kept.\n"));
    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(10);
    auto phone = StartPhone(options);
    QCOMPARE(home.run(QStringList{"load", "--add"} + Wifi(*phone)).status, 0);
    options.document = PhoneGenerator(6).document(5);
    phone->setOptions(options);
    QCOMPARE(home.run(QStringList{"load", "--replace"} + Wifi(*phone)).status, 0);
    QCOMPARE(home.run({"list"}).out.count('\n'), 5);

    const QList<QByteArray> lines = home.run({"snapshots"}).out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("1  ") && lines[0].endsWith("  12 messages  replaced by: load"),
             lines[0].constData());
    QVERIFY2(lines[1].startsWith("2  ") && lines[1].endsWith("  2 messages  replaced by: load"),
             lines[1].constData());

    const CliResult restore = home.run({"snapshots", "restore", "2"});
    QVERIFY2(restore.status == 0, qPrintable(restore.err));
    QCOMPARE(restore.out.split('\n').front(), QByteArray("Restored snapshot 2: 2 messages"));
    QCOMPARE(home.run({"list"}).out.count('\n'), 2);
    // What the restore replaced is the newest now; the restored one is gone.
    const QByteArray after = home.run({"snapshots"}).out;
    QVERIFY2(after.startsWith("1  ") && after.contains("  5 messages  replaced by: restore\n"),
             after.constData());
    QCOMPARE(after.count('\n'), 2);

    const CliResult wrong = home.run({"snapshots", "restore", "9"});
    QCOMPARE(wrong.status, 2);
    QVERIFY2(wrong.err.contains(QStringLiteral("from 1 to 2")), qPrintable(wrong.err));
}

QTEST_GUILESS_MAIN(TestCliTransfer)
#include "TestCliTransfer.moc"
