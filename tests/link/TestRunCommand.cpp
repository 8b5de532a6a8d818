#include "FakeAdb.h"
#include "link/AdbError.h"
#include "link/AdbFun.h"
#include "link/Client.h"
#include "link/LinkPorts.h"
#include "link/RunCommand.h"
#include "link/UsbConnection.h"
#include "link/UsbMessages.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <signal.h>
#include <thread>

using namespace trv;

// Running commands, and the adb routines' command lines and their order.
Q_DECLARE_METATYPE(trv::UsbConnectResult)
class TestRunCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SetRunCommandWait(RUN_COMMAND_WAIT_MS); }
    void childOutlivingTheBoundIsLeftRunning();
    void pipeHeldOpenByAGrandchildDoesNotHoldTheCall();
    void childWritingMoreThanAPipeHoldsIsReadWhole();
    void standardErrorIsMerged();
    void exitStatusIsReported_data();
    void exitStatusIsReported();
    void streamKeepsErrorsApartAndEndsOnCancel();
    void streamTellsHowItEnded_data();
    void streamTellsHowItEnded();
    void missingProgramRaisesTheSystemText();
    void usbRoute_data();
    void usbRoute();
    void directModeWithoutThePackage();
    void cancelEndsTheRunningAdbAndTheAttempt();
    void distributionAdbServesWithoutABundledOne();
};

void TestRunCommand::childOutlivingTheBoundIsLeftRunning() {
    // 300 ms leaves time for the two echoes but ends long before the 20 second sleep does.
    SetRunCommandWait(300);
    QElapsedTimer clock;
    clock.start();
    // The shell prints its own pid through $$, which lets the test look for the process after the
    // call has returned.
    const QString output =
        RunCommand("/bin/sh", {"-c", "echo $$; echo first; sleep 20; echo late"});
    QVERIFY2(clock.elapsed() < 5000, "the call waited beyond its bound");
    // The expected output is the pid, CR LF, "first", CR LF. Splitting that gives three parts with
    // an empty last one; a "late" line would make a fourth.
    const QStringList lines = output.split("\r\n");
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], QString("first"));
    QCOMPARE(lines[2], QString());
    const pid_t child = lines[0].toInt();
    QVERIFY(child > 0);
    // Signal 0 delivers nothing: kill then only tells whether the pid exists and may be signalled.
    QCOMPARE(::kill(child, 0), 0); // still running, not killed
    ::kill(child, SIGKILL);
}

// The shell exits right after "done", but the background sleep has inherited its standard output
// and keeps the write end open for 20 seconds. The call must therefore not depend on reaching end
// of file.
void TestRunCommand::pipeHeldOpenByAGrandchildDoesNotHoldTheCall() {
    // Like adb, which leaves its server behind holding the output pipe.
    QElapsedTimer clock;
    clock.start();
    // $! is the pid of the background sleep, so it arrives as the first line and "done" as the
    // second.
    const QString output = RunCommand("/bin/sh", {"-c", "sleep 20 & echo $!; echo done"});
    QVERIFY2(clock.elapsed() < 5000, "the call waited for the pipe to close");
    const QStringList lines = output.split("\r\n");
    QCOMPARE(lines.value(1), QString("done"));
    ::kill(lines[0].toInt(), SIGKILL);
}

// A Linux pipe holds 65536 bytes by default, so a child writing 300000 blocks until somebody
// reads. The output has to be drained while the child runs, not after it has exited.
void TestRunCommand::childWritingMoreThanAPipeHoldsIsReadWhole() {
    QElapsedTimer clock;
    clock.start();
    const QString output =
        RunCommand("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; echo; echo end"});
    QVERIFY2(clock.elapsed() < 5000, "the child was left blocked on a full pipe");
    // The bare echo ends the long line. Both LF line ends come back as CR LF, which makes 300000 +
    // 2 + 5 characters.
    QCOMPARE(output, QString(300000, 'x') + "\r\nend\r\n");
}

void TestRunCommand::standardErrorIsMerged() {
    // 'last' is printed without a line end, yet CR LF is expected after it: an unfinished last
    // line gets completed.
    QCOMPARE(RunCommand("/bin/sh", {"-c", "echo out; echo err >&2; printf 'last'"}),
             QString("out\r\nerr\r\nlast\r\n"));
}

void TestRunCommand::exitStatusIsReported_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("success") << "echo ok" << true << 0;
    QTest::newRow("failure status") << "echo no; exit 3" << true << 3;
    // A signal death leaves no exit code, hence -1. The next row also reports -1, so only the
    // finished flag tells the two apart.
    QTest::newRow("ended by a signal") << "kill -9 $$" << true << -1;
    QTest::newRow("still running at the bound") << "sleep 20" << false << -1;
}

void TestRunCommand::exitStatusIsReported() {
    QFETCH(QString, script);
    // The bound of 500 ms is passed with the call, so this test needs no SetRunCommandWait.
    const CommandResult result = RunCommandFor("/bin/sh", {"-c", script}, 500);
    QTEST(result.finished, "finished");
    QTEST(result.exitCode, "exitCode");
}

void TestRunCommand::streamKeepsErrorsApartAndEndsOnCancel() {
    QByteArray out;
    QByteArray errors;
    std::atomic<bool> cancel{false};
    const StreamResult end = StreamCommand(
        "/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; echo oops >&2; exit 4"},
        [&](QByteArrayView bytes) { out.append(bytes); }, cancel, errors);
    QCOMPARE(end.exitCode, 4);
    QCOMPARE(out, QByteArray(300000, 'x'));
    QCOMPARE(errors, QByteArray("oops\n"));

    QElapsedTimer clock;
    clock.start();
    out.clear();
    StreamCommand(
        "/bin/sh", {"-c", "echo first; sleep 20"},
        [&](QByteArrayView bytes) {
            out.append(bytes);
            cancel = true;
        },
        cancel, errors);
    QVERIFY2(clock.elapsed() < 5000, "cancel did not end the program");
    QCOMPARE(out, QByteArray("first\n"));
}

void TestRunCommand::streamTellsHowItEnded_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("quietMs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("quiet");
    QTest::newRow("status") << "echo a; exit 3" << 0 << 3 << 0 << false;
    QTest::newRow("killed") << "echo a; kill -9 $$" << 0 << -1 << 9 << false;
    QTest::newRow("silent past the bound") << "echo a; sleep 20" << 300 << -1 << 0 << true;
    // Each line restarts the bound: 2 s in all, never 1 s without a line.
    QTest::newRow("slow but steady")
        << "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i; sleep 0.2; done" << 1000 << 0 << 0 << false;
    // Only the answer counts as progress, not what goes to standard error.
    QTest::newRow("talking only on standard error")
        << "while :; do echo e >&2; sleep 0.05; done" << 500 << -1 << 0 << true;
}

void TestRunCommand::streamTellsHowItEnded() {
    QFETCH(QString, script);
    QFETCH(int, quietMs);
    QByteArray errors;
    const std::atomic<bool> cancel{false};
    QElapsedTimer clock;
    clock.start();
    const StreamResult end = StreamCommand(
        "/bin/sh", {"-c", script}, [](QByteArrayView) {}, cancel, errors, quietMs);
    QVERIFY2(clock.elapsed() < 10000, "the silence bound did not end the program");
    QTEST(end.exitCode, "exitCode");
    QTEST(end.signal, "signal");
    QTEST(end.quiet, "quiet");
}

void TestRunCommand::missingProgramRaisesTheSystemText() {
    FakeAdb adb;
    adb.paths.adbExePath += ".missing";
    try {
        // Called directly, the device check lets the failed start out as an AdbError; further
        // down, ConnectByUsb turns the same failure into an outcome.
        CheckAdbDevices(adb.paths);
        QFAIL("no error raised");
    } catch (const AdbError& error) {
        QCOMPARE(error.message(), QString::fromLocal8Bit(std::strerror(ENOENT)));
        QCOMPARE(error.systemCode(), ENOENT);
    }
    // The USB route tells it in words of its own.
    Client client;
    const UsbConnectOutcome outcome = ConnectByUsb(adb.paths, client);
    QCOMPARE(outcome.result, UsbConnectResult::DeviceNotReady);
    QCOMPARE(outcome.message, AdbMissingText());
}

void TestRunCommand::usbRoute_data() {
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<QByteArray>("install");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("runs");
    QTest::addColumn<UsbConnectResult>("result");
    QTest::addColumn<QString>("message");
    const QByteArray ready = "List of devices attached\\nSIM01\\tdevice\\nemu\\tunauthorized\\n\\n";
    const QByteArray ok = "Success\\n";
    QTest::newRow("all pass: the forward leads nowhere")
        << ready << ok << QByteArray("Starting\\n") << 5 << UsbConnectResult::NotDetected
        << "The phone can't be detected by the app.";
    QTest::newRow("no device: nothing installed")
        << QByteArray("List of devices attached\\n\\n") << ok << ok << 1
        << UsbConnectResult::DeviceNotReady
        << "Android phone is not connected or Android USB driver is not installed.\n\r"
           "Meanwhile, please enable USB debugging on your phone.";
    QTest::newRow("install refused on the phone, status 0: nothing launched")
        << ready
        << QByteArray("adb: failed to install a.apk: Failure [INSTALL_FAILED_USER_RESTRICTED: "
                      "Install canceled by user]\\n")
        << ok << 2 << UsbConnectResult::Direct
        << InstallRefusedText(
               "Failure [INSTALL_FAILED_USER_RESTRICTED: Install canceled by user]") +
               "\n" + DirectModeText("SIM01");
    QTest::newRow("launch fails with status 0")
        << ready << ok << QByteArray("Error type 3\\n") << 3 << UsbConnectResult::Direct
        << LaunchFailedText("Error type 3") + "\n" + DirectModeText("SIM01");
}

void TestRunCommand::usbRoute() {
    QFETCH(QByteArray, devices);
    QFETCH(QByteArray, install);
    QFETCH(QByteArray, start);
    QFETCH(int, runs);
    FakeAdb adb;
    adb.setOutputs(devices, install, start);
    Client client;
    const UsbConnectOutcome outcome = ConnectByUsb(adb.paths, client, {{}, false, false});
    QTEST(outcome.result, "result");
    QTEST(outcome.message, "message");
    // Every run after the device check addresses the phone it found.
    const QStringList expected{
        "[devices][-l]",
        "[-s][SIM01][install][-r][" + adb.paths.apkPath + "]", // one argument, blanks and all
        "[-s][SIM01][shell][am][start][-n][com.quiltor.sync.main/"
        "com.quiltor.sync.main.MainActivity]",
        "[devices][-l]",
        QString("[-s][SIM01][forward][tcp:%1][tcp:%2]").arg(usbLocalPort()).arg(companionPort())};
    QCOMPARE(adb.calls(), expected.mid(0, runs));
}

void TestRunCommand::directModeWithoutThePackage() {
    FakeAdb adb;
    adb.setOutputs("List of devices attached\\nSIM01  device product:p model:Pixel_7 device:d\\n",
                   "Success\\n", "Starting: Intent\\n");
    QFile::remove(adb.paths.apkPath);
    Client client;
    const UsbConnectOutcome outcome = ConnectByUsb(adb.paths, client, {{}, false, false});
    QCOMPARE(outcome.result, UsbConnectResult::Direct);
    QCOMPARE(outcome.serial, QString("SIM01"));
    QCOMPARE(outcome.model, QString("Pixel_7")); // for the status bar's phone label
    QCOMPARE(outcome.message, DirectModeText("SIM01"));
    QCOMPARE(adb.calls(), QStringList{"[devices][-l]"}); // no install, launch or forward
}

// The user's Cancel while the phone is asked to install the companion app
// (which may wait for its screen): the install run ends at once, nothing
// after it runs and nothing is connected.
void TestRunCommand::cancelEndsTheRunningAdbAndTheAttempt() {
    FakeAdb adb;
    qputenv("FAKE_ADB_INSTALL_WAIT", "60");
    std::atomic<bool> cancel{false};
    std::thread user([&] {
        QDeadlineTimer limit(20000);
        while (!adb.calls().join(' ').contains("[install]") && !limit.hasExpired())
            QThread::msleep(20);
        cancel.store(true);
    });
    QElapsedTimer clock;
    clock.start();
    Client client;
    UsbConnectOptions options{{}, false, false};
    options.cancel = &cancel;
    const UsbConnectOutcome outcome = ConnectByUsb(adb.paths, client, options);
    user.join();
    QVERIFY2(clock.elapsed() < 15000, "the install was waited for");
    QCOMPARE(outcome.result, UsbConnectResult::Cancelled);
    QVERIFY(!client.isConnected());
    const QStringList calls = adb.calls();
    QVERIFY2(!calls.join(' ').contains("[forward]"), qPrintable(calls.join(' ')));
    QVERIFY(!calls.join(' ').contains("[shell]"));
    // Without a scope's flag raised, a command runs as before.
    const std::atomic<bool> calm{false};
    const CommandCancelScope scope(calm);
    QCOMPARE(RunCommand("/bin/sh", {"-c", "echo fine"}), QString("fine\r\n"));
}

void TestRunCommand::distributionAdbServesWithoutABundledOne() {
    QTemporaryDir appDir; // no AdbSource/adb in it
    const QString adb = LocateAdb(appDir.path() + "/");
    // A path outside /usr/ means no installed adb was found, and the test is skipped rather than
    // failed.
    if (!adb.startsWith("/usr/"))
        QSKIP("no adb installed from the distribution");
    Paths paths;
    paths.adbExePath = adb;
    // "version" starts no server.
    QVERIFY(RunAdb(paths, {"version"}).startsWith("Android Debug Bridge version"));
}

QTEST_GUILESS_MAIN(TestRunCommand)
#include "TestRunCommand.moc"
