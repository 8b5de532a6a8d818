#include "AdbSimFolder.h"
#include "OwnLinkPorts.h"
#include "StatusPeer.h"
#include "TempHome.h"
#include "link/Client.h"
#include "link/LinkPorts.h"
#include "link/UsbConnection.h"
#include "link/UsbMessages.h"
#include "ui/connect/ConnectionCommands.h"

#include <QApplication>
#include <QTest>

using namespace trv;

// Qt Test stores row values by meta type, so the enum must be declared before it can be a column.
Q_DECLARE_METATYPE(trv::UsbConnectResult)

// "Connect by USB" end to end: the adb stand-in's server on this test's adb
// server port forwards its USB local port to a companion stand-in.
class TestUsbConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forwardReachesTheCompanion();
    void secondRunEndsTheFirstServer();
    void outcomes_data();
    void outcomes();
    void copyByAnotherKeyIsReplacedOnlyWhenAsked();
    void chosenPhoneAmongOthersIsAddressedBySerial();
    void commandConnectsAndTells_data();
    void commandConnectsAndTells();
    void missingAdbIsToldAfterTheFirstSteps();
    void severalPhonesAskWhichOne();
    void withoutThePackageThePhoneIsReadDirectly();

private:
    // Turns the listed texts into distinct pids. Text that is no number converts to 0 and is
    // dropped, so "812", "" and "812" give just 812.
    static QList<qint64> ServerPids() {
        QStringList listed;
        FindAdbServerPids(listed);
        QList<qint64> pids;
        for (const QString& pid : listed)
            if (pid.toLongLong() > 0 && !pids.contains(pid.toLongLong()))
                pids << pid.toLongLong();
        return pids;
    }
};

// Running: not gone, and not a zombie waiting to be reaped.
static bool Alive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The entry under /proc disappears once a process has ended and been reaped, so a failed open
    // means gone.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state letter follows the program name, which stands in parentheses and may itself
    // contain blanks or parentheses, so the search runs from the end. In "812 (a) b) Z 1" the last
    // ')' is at 9, and position 11 holds Z.
    const QByteArray state = text.mid(text.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

void TestUsbConnection::forwardReachesTheCompanion() {
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(phone.port());
    Client client;
    QCOMPARE(ConnectByUsb(adb.paths, client).result, UsbConnectResult::Detected);
    client.writeLine("GetStatue");
    QCOMPARE(client.readLine(), QString("OK"));
    QCOMPARE(phone.accepted(), 1);
}

void TestUsbConnection::secondRunEndsTheFirstServer() {
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(phone.port());
    Client client;
    QCOMPARE(ConnectByUsb(adb.paths, client).result, UsbConnectResult::Detected);
    const QList<qint64> first = ServerPids();
    QCOMPARE(first.size(), 1);
    client.disconnect();

    QCOMPARE(ConnectByUsb(adb.paths, client).result, UsbConnectResult::Detected);
    QVERIFY(!Alive(first[0]));
    const QList<qint64> second = ServerPids();
    QCOMPARE(second.size(), 1);
    QVERIFY(second[0] != first[0]);
    client.writeLine("GetStatue");
    QCOMPARE(client.readLine(), QString("OK"));
}

void TestUsbConnection::outcomes_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("companion");
    QTest::addColumn<UsbConnectResult>("result");
    QTest::addColumn<QString>("message");
    const auto notReady = UsbConnectResult::DeviceNotReady;
    QTest::newRow("no device") << QByteArray("ADB_SIM_DEVICES") << QByteArray("none") << true
                               << notReady << DeviceCheckText({});
    DeviceCheck check;
    check.situation = DeviceSituation::Unauthorized;
    check.serial = "SIM0123456789";
    QTest::newRow("device not authorized")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("unauthorized") << true << notReady
        << DeviceCheckText(check);
    check.situation = DeviceSituation::NotReady;
    check.state = "offline";
    QTest::newRow("device offline") << QByteArray("ADB_SIM_DEVICES") << QByteArray("offline")
                                    << true << notReady << DeviceCheckText(check);
    check.situation = DeviceSituation::NoPermissions;
    check.state.clear();
    check.hint = "missing udev rules? user is in the plugdev group";
    QTest::newRow("no permissions") << QByteArray("ADB_SIM_DEVICES") << QByteArray("noperm") << true
                                    << notReady << DeviceCheckText(check);
    check = {};
    check.situation = DeviceSituation::SeveralReady;
    check.choices = {{"SIM0123456789", "device", "SimPhone_1"},
                     {"SIM9876543210", "device", "SimPhone_2"}};
    QTest::newRow("several devices: the user must choose")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("several") << true
        << UsbConnectResult::ChooseDevice << DeviceCheckText(check);
    QTest::newRow("adb's server does not start")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("noserver") << true << notReady
        << AdbServerFailedText("adb: error: cannot connect to daemon");
    // A refused install or launch leaves the phone to be read directly.
    const auto direct = UsbConnectResult::Direct;
    const QString andDirect = "\n" + DirectModeText("SIM0123456789");
    QTest::newRow("install fails")
        << QByteArray("ADB_SIM_INSTALL") << QByteArray("failure") << true << direct
        << InstallRefusedText("Failure [INSTALL_FAILED_INVALID_APK]") + andDirect;
    QTest::newRow("install refused on the phone with status 0")
        << QByteArray("ADB_SIM_INSTALL") << QByteArray("restricted") << true << direct
        << InstallRefusedText(
               "Failure [INSTALL_FAILED_USER_RESTRICTED: Install canceled by user]") +
               andDirect;
    QTest::newRow("launch fails") << QByteArray("ADB_SIM_START") << QByteArray("failure") << true
                                  << direct
                                  << LaunchFailedText(
                                         "Error: Activity class {com.quiltor.sync.main/"
                                         "com.quiltor.sync.main.MainActivity} does not exist.") +
                                         andDirect;
    QTest::newRow("a copy signed by another key")
        << QByteArray("ADB_SIM_INSTALL") << QByteArray("other-key") << true
        << UsbConnectResult::OtherKey << OtherKeyText();
    QTest::newRow("companion not listening")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("ready") << false
        << UsbConnectResult::NotDetected << "The phone can't be detected by the app.";
}

void TestUsbConnection::outcomes() {
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, value);
    QFETCH(bool, companion);
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(companion ? phone.port() : freeLoopbackPort());
    adb.set(setting, value);
    Client client;
    const UsbConnectOutcome outcome = ConnectByUsb(adb.paths, client);
    QTEST(outcome.result, "result");
    QTEST(outcome.message, "message");
    QVERIFY(!client.isConnected());
    QCOMPARE(phone.accepted(), 0);
}

// The phone refuses the update until the old copy is removed, and only a
// connection that was told to remove it does so.
void TestUsbConnection::copyByAnotherKeyIsReplacedOnlyWhenAsked() {
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(phone.port());
    adb.set("ADB_SIM_INSTALL", "other-key");
    Client client;
    QCOMPARE(ConnectByUsb(adb.paths, client).result, UsbConnectResult::OtherKey);
    QCOMPARE(ConnectByUsb(adb.paths, client, {"", false, false}).result,
             UsbConnectResult::OtherKey);
    QVERIFY(!client.isConnected());
    const UsbConnectOutcome replaced = ConnectByUsb(adb.paths, client, {"", false, false, true});
    QCOMPARE(replaced.result, UsbConnectResult::Detected);
    QVERIFY(client.isConnected());
}

void TestUsbConnection::chosenPhoneAmongOthersIsAddressedBySerial() {
    // A ready phone beside an unauthorized emulator: adb refuses any command
    // without -s, so the connection proves every run named the phone.
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(phone.port());
    adb.set("ADB_SIM_DEVICES", "mixed");
    Client client;
    const UsbConnectOutcome outcome = ConnectByUsb(adb.paths, client);
    QCOMPARE(outcome.result, UsbConnectResult::Detected);
    QCOMPARE(outcome.serial, QString("SIM0123456789"));
    client.disconnect();
    QVERIFY(ConnectViaUsbForward(adb.paths, client, outcome.serial));

    adb.set("ADB_SIM_DEVICES", "several");
    client.disconnect();
    const UsbConnectOutcome second =
        ConnectByUsb(adb.paths, client, {"SIM9876543210", false, true});
    QCOMPARE(second.result, UsbConnectResult::Detected);
    QCOMPARE(second.serial, QString("SIM9876543210"));
}

void TestUsbConnection::commandConnectsAndTells_data() {
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<bool>("companion");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("connected");
    QTest::newRow("phone and companion ready")
        << QByteArray("ready") << true << "Phone detected successfully." << true;
    QTest::newRow("no phone: two lines broken by LF then CR")
        << QByteArray("none") << true
        << "Android phone is not connected or Android USB driver is not installed.\n\r"
           "Meanwhile, please enable USB debugging on your phone."
        << false;
    QTest::newRow("no companion") << QByteArray("ready") << false
                                  << "The phone can't be detected by the app." << false;
}

// The window's side of the command: a client connected elsewhere, and the
// messages the command shows. (The window closes its store before the
// command runs; its own tests check that.)
struct CommandFixture {
    // Members are built in this order and destroyed in reverse, so the client and adb exist before
    // the commands that use them and outlast them.
    TempHome home;
    AdbSimFolder adb;
    StatusPeer earlier;
    Client client;
    // missingAdbIsToldAfterTheFirstSteps alters adb.paths after this point and expects the command
    // to follow, so the command must see the live paths.
    ConnectionCommands commands{client, adb.paths, nullptr};
    QStringList messages;

    CommandFixture() {
        client.connectTo("127.0.0.1", earlier.port());
        commands.setMessenger([this](QWidget*, const QString& text) { messages << text; });
    }
};

void TestUsbConnection::commandConnectsAndTells() {
    QFETCH(QByteArray, devices);
    QFETCH(bool, companion);
    QFETCH(QString, message);
    QFETCH(bool, connected);
    CommandFixture f;
    QVERIFY(f.client.isConnected());
    StatusPeer phone;
    f.adb.setPhone(companion ? phone.port() : freeLoopbackPort());
    f.adb.set("ADB_SIM_DEVICES", devices);

    f.commands.connectByUsb();
    QCOMPARE(f.messages, QStringList{message});
    QCOMPARE(f.client.isConnected(), connected);
    if (connected) {
        f.client.writeLine("GetStatue");
        QCOMPARE(f.client.readLine(), QString("OK"));
    }
}

void TestUsbConnection::missingAdbIsToldAfterTheFirstSteps() {
    CommandFixture f;
    QVERIFY(f.client.isConnected());
    f.adb.paths.adbExePath += ".missing";
    f.commands.connectByUsb();
    QCOMPARE(f.messages, QStringList{AdbMissingText()});
    QVERIFY(!f.client.isConnected());
}

void TestUsbConnection::severalPhonesAskWhichOne() {
    CommandFixture f;
    StatusPeer phone;
    f.adb.setPhone(phone.port());
    f.adb.set("ADB_SIM_DEVICES", "several");
    QList<AdbDevice> offered;
    f.commands.setDeviceChooser([&](QWidget*, const QList<AdbDevice>& choices) {
        offered = choices;
        return QString("SIM9876543210");
    });
    f.commands.connectByUsb();
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[1].model, QString("SimPhone_2"));
    QCOMPARE(f.messages, QStringList{"Phone detected successfully."});
    QCOMPARE(f.commands.usbSession().serial, QString("SIM9876543210"));
    QVERIFY(!f.commands.usbSession().direct);

    // Chosen none: nothing more happens and nothing is said.
    f.messages.clear();
    f.commands.setDeviceChooser([](QWidget*, const QList<AdbDevice>&) { return QString(); });
    f.commands.connectByUsb();
    QVERIFY(f.messages.isEmpty());
    QVERIFY(!f.client.isConnected());
}

void TestUsbConnection::withoutThePackageThePhoneIsReadDirectly() {
    CommandFixture f;
    QFile::remove(f.adb.paths.apkPath);
    f.commands.connectByUsb();
    QCOMPARE(f.messages, QStringList{DirectModeText("SIM0123456789")});
    QCOMPARE(f.commands.usbSession().serial, QString("SIM0123456789"));
    QVERIFY(f.commands.usbSession().direct);
    QVERIFY(!f.client.isConnected());
}

// The command belongs to the window side, so this program needs a QApplication and not just the
// core one.
QTEST_MAIN(TestUsbConnection)
#include "TestUsbConnection.moc"
