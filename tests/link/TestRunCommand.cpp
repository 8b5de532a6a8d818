#include "FakeAdb.h"
#include "link/AdbError.h"
#include "link/AdbFun.h"
#include "link/RunCommand.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <signal.h>

using namespace trv;

// Running commands, and the adb routines' command lines and their order.
class TestRunCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SetRunCommandWait(RUN_COMMAND_WAIT_MS); }
    void childOutlivingTheBoundIsLeftRunning();
    void pipeHeldOpenByAGrandchildDoesNotHoldTheCall();
    void childWritingMoreThanAPipeHoldsIsReadWhole();
    void standardErrorIsMerged();
    void missingProgramRaisesTheSystemText();
    void prepareUsbDevice_data();
    void prepareUsbDevice();
    void forwardFollowsAFreshDeviceCheck_data();
    void forwardFollowsAFreshDeviceCheck();
    void distributionAdbServesWithoutABundledOne();
};

void TestRunCommand::childOutlivingTheBoundIsLeftRunning() {
    SetRunCommandWait(300);
    QElapsedTimer clock;
    clock.start();
    const QString output =
        RunCommand("/bin/sh", {"-c", "echo $$; echo first; sleep 20; echo late"});
    QVERIFY2(clock.elapsed() < 5000, "the call waited beyond its bound");
    const QStringList lines = output.split("\r\n");
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], QString("first"));
    QCOMPARE(lines[2], QString());
    const pid_t child = lines[0].toInt();
    QVERIFY(child > 0);
    QCOMPARE(::kill(child, 0), 0); // still running, not killed
    ::kill(child, SIGKILL);
}

void TestRunCommand::pipeHeldOpenByAGrandchildDoesNotHoldTheCall() {
    // Like adb, which leaves its server behind holding the output pipe.
    QElapsedTimer clock;
    clock.start();
    const QString output = RunCommand("/bin/sh", {"-c", "sleep 20 & echo $!; echo done"});
    QVERIFY2(clock.elapsed() < 5000, "the call waited for the pipe to close");
    const QStringList lines = output.split("\r\n");
    QCOMPARE(lines.value(1), QString("done"));
    ::kill(lines[0].toInt(), SIGKILL);
}

void TestRunCommand::childWritingMoreThanAPipeHoldsIsReadWhole() {
    QElapsedTimer clock;
    clock.start();
    const QString output =
        RunCommand("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; echo; echo end"});
    QVERIFY2(clock.elapsed() < 5000, "the child was left blocked on a full pipe");
    QCOMPARE(output, QString(300000, 'x') + "\r\nend\r\n");
}

void TestRunCommand::standardErrorIsMerged() {
    QCOMPARE(RunCommand("/bin/sh", {"-c", "echo out; echo err >&2; printf 'last'"}),
             QString("out\r\nerr\r\nlast\r\n"));
}

void TestRunCommand::missingProgramRaisesTheSystemText() {
    FakeAdb adb;
    adb.paths.adbExePath += ".missing";
    try {
        AdbDeviceReady(adb.paths);
        QFAIL("no error raised");
    } catch (const AdbError& error) {
        QCOMPARE(error.message(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    }
}

void TestRunCommand::prepareUsbDevice_data() {
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<QByteArray>("install");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("ready");
    const QByteArray ready = FakeAdb::ReadyDevices();
    const QByteArray ok = "Success\\n";
    QTest::newRow("all three pass") << ready << ok << QByteArray("Starting\\n") << 3 << true;
    QTest::newRow("no device: nothing installed")
        << QByteArray("List\\n\\n") << ok << ok << 1 << false;
    QTest::newRow("failed install: nothing launched")
        << ready << QByteArray("adb: error: offline\\n") << ok << 2 << false;
    QTest::newRow("failed launch") << ready << ok << QByteArray("Error type 3\\n") << 3 << false;
    QTest::newRow("silent install and launch pass")
        << ready << QByteArray() << QByteArray() << 3 << true;
}

void TestRunCommand::prepareUsbDevice() {
    QFETCH(QByteArray, devices);
    QFETCH(QByteArray, install);
    QFETCH(QByteArray, start);
    QFETCH(int, runs);
    QFETCH(bool, ready);
    FakeAdb adb;
    adb.setOutputs(devices, install, start);
    QCOMPARE(PrepareUsbDevice(adb.paths), ready);
    const QStringList expected{
        "[devices]",
        "[install][-r][" + adb.paths.apkPath + "]", // one argument, blanks and all
        "[shell][am][start][-n][com.quiltor.sync.main/com.quiltor.sync.main.MainActivity]"};
    QCOMPARE(adb.calls(), expected.mid(0, runs));
}

void TestRunCommand::forwardFollowsAFreshDeviceCheck_data() {
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("output");
    QTest::newRow("device ready") << FakeAdb::ReadyDevices()
                                  << QStringList{"[devices]", "[forward][tcp:8111][tcp:10086]"}
                                  << "8111\r\n";
    QTest::newRow("no device: nothing forwarded")
        << QByteArray("List of devices attached\\n\\n") << QStringList{"[devices]"} << "";
}

void TestRunCommand::forwardFollowsAFreshDeviceCheck() {
    QFETCH(QByteArray, devices);
    QFETCH(QStringList, calls);
    QFETCH(QString, output);
    FakeAdb adb;
    adb.setOutputs(devices, "", "");
    qputenv("FAKE_ADB_FORWARD", "8111\\n");
    QCOMPARE(AdbForward(adb.paths, 8111), output);
    QCOMPARE(adb.calls(), calls);
    qunsetenv("FAKE_ADB_FORWARD");
}

void TestRunCommand::distributionAdbServesWithoutABundledOne() {
    QTemporaryDir appDir; // no AdbSource/adb in it
    const QString adb = LocateAdb(appDir.path() + "/");
    if (!adb.startsWith("/usr/"))
        QSKIP("no adb installed from the distribution");
    Paths paths;
    paths.adbExePath = adb;
    // "version" starts no server.
    QVERIFY(RunAdb(paths, {"version"}).startsWith("Android Debug Bridge version"));
}

QTEST_GUILESS_MAIN(TestRunCommand)
#include "TestRunCommand.moc"
