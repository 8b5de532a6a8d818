#include "AdbSimFolder.h"
#include "StatusPeer.h"
#include "TempHome.h"
#include "link/AdbError.h"
#include "link/Client.h"
#include "link/LinkPorts.h"
#include "link/UsbConnection.h"
#include "ui/connect/ConnectionCommands.h"

#include <QApplication>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace trv;

// "Connect by USB" end to end: the adb stand-in's server on 5037 forwards
// 127.0.0.1:8111 to a companion stand-in.
class TestUsbConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forwardReachesTheCompanion();
    void secondRunEndsTheFirstServer();
    void outcomes_data();
    void outcomes();
    void commandConnectsAndTells_data();
    void commandConnectsAndTells();
    void missingAdbStopsAfterTheFirstSteps();

private:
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
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const QByteArray state = text.mid(text.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

// A port on which nothing listens.
static quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void TestUsbConnection::forwardReachesTheCompanion() {
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(phone.port());
    Client client;
    QCOMPARE(ConnectByUsb(adb.paths, client), UsbConnectResult::Detected);
    client.WriteLn("GetStatue");
    QCOMPARE(client.ReadLn(), QString("OK"));
    QCOMPARE(phone.accepted(), 1);
}

void TestUsbConnection::secondRunEndsTheFirstServer() {
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(phone.port());
    Client client;
    QCOMPARE(ConnectByUsb(adb.paths, client), UsbConnectResult::Detected);
    const QList<qint64> first = ServerPids();
    QCOMPARE(first.size(), 1);
    client.Disconnect();

    QCOMPARE(ConnectByUsb(adb.paths, client), UsbConnectResult::Detected);
    QVERIFY(!Alive(first[0]));
    const QList<qint64> second = ServerPids();
    QCOMPARE(second.size(), 1);
    QVERIFY(second[0] != first[0]);
    client.WriteLn("GetStatue");
    QCOMPARE(client.ReadLn(), QString("OK"));
}

void TestUsbConnection::outcomes_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("companion");
    QTest::addColumn<UsbConnectResult>("result");
    const auto notReady = UsbConnectResult::DeviceNotReady;
    QTest::newRow("no device") << QByteArray("ADB_SIM_DEVICES") << QByteArray("none") << true
                               << notReady;
    QTest::newRow("device not authorized")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("unauthorized") << true << notReady;
    QTest::newRow("device offline")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("offline") << true << notReady;
    QTest::newRow("several devices")
        << QByteArray("ADB_SIM_DEVICES") << QByteArray("several") << true << notReady;
    QTest::newRow("install fails")
        << QByteArray("ADB_SIM_INSTALL") << QByteArray("failure") << true << notReady;
    QTest::newRow("launch fails") << QByteArray("ADB_SIM_START") << QByteArray("failure") << true
                                  << notReady;
    QTest::newRow("companion not listening") << QByteArray("ADB_SIM_DEVICES") << QByteArray("ready")
                                             << false << UsbConnectResult::NotDetected;
}

void TestUsbConnection::outcomes() {
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, value);
    QFETCH(bool, companion);
    AdbSimFolder adb;
    StatusPeer phone;
    adb.setPhone(companion ? phone.port() : FreePort());
    adb.set(setting, value);
    Client client;
    QTEST(ConnectByUsb(adb.paths, client), "result");
    QVERIFY(!client.Connected());
    QCOMPARE(phone.accepted(), 0);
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
    TempHome home;
    AdbSimFolder adb;
    StatusPeer earlier;
    Client client;
    ConnectionCommands commands{client, adb.paths, nullptr};
    QStringList messages;

    CommandFixture() {
        client.Connect("127.0.0.1", earlier.port());
        commands.setMessenger([this](QWidget*, const QString& text) { messages << text; });
    }
};

void TestUsbConnection::commandConnectsAndTells() {
    QFETCH(QByteArray, devices);
    QFETCH(bool, companion);
    QFETCH(QString, message);
    QFETCH(bool, connected);
    CommandFixture f;
    QVERIFY(f.client.Connected());
    StatusPeer phone;
    f.adb.setPhone(companion ? phone.port() : FreePort());
    f.adb.set("ADB_SIM_DEVICES", devices);

    f.commands.connectByUsb();
    QCOMPARE(f.messages, QStringList{message});
    QCOMPARE(f.client.Connected(), connected);
    if (connected) {
        f.client.WriteLn("GetStatue");
        QCOMPARE(f.client.ReadLn(), QString("OK"));
    }
}

void TestUsbConnection::missingAdbStopsAfterTheFirstSteps() {
    CommandFixture f;
    QVERIFY(f.client.Connected());
    f.adb.paths.adbExePath += ".missing";
    try {
        f.commands.connectByUsb();
        QFAIL("no error raised");
    } catch (const AdbError& error) {
        QCOMPARE(error.message(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    }
    QVERIFY(f.messages.isEmpty()); // the application's handler drops the error
    QVERIFY(!f.client.Connected());
}

QTEST_MAIN(TestUsbConnection)
#include "TestUsbConnection.moc"
