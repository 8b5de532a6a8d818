#include "link/AdbOutput.h"

#include <QTest>

using namespace trv;

// The tests the program makes on adb's output, on output as adb prints it.
class TestAdbOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void devicesOutputReady_data();
    void devicesOutputReady();
    void adbOutputOk_data();
    void adbOutputOk();
    void splitOutputLines_data();
    void splitOutputLines();
    void decodeCommandOutput_data();
    void decodeCommandOutput();
};

void TestAdbOutput::devicesOutputReady_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("ready");
    const QString header = "List of devices attached\r\n";
    QTest::newRow("empty output") << "" << false;
    QTest::newRow("no device: two lines") << header + "\r\n" << false;
    QTest::newRow("one ready device") << header + "SIM01\tdevice\r\n\r\n" << true;
    QTest::newRow("LF line ends read the same") << "List of devices attached\nSIM01\tdevice\n\n"
                                                << true;
    QTest::newRow("without the closing empty line only two lines")
        << header + "SIM01\tdevice" << false;
    QTest::newRow("middle line ending in a tab and device") << "a\nSIM01\tdevice\nb" << true;
    QTest::newRow("unauthorized device") << header + "SIM01\tunauthorized\r\n\r\n" << false;
    QTest::newRow("offline device") << header + "SIM01\toffline\r\n\r\n" << false;
    QTest::newRow("several devices: the last one decides")
        << header + "SIM01\tunauthorized\r\nSIM02\tdevice\r\n\r\n"
        << true;
    QTest::newRow("several devices: earlier ready ones are not looked at")
        << header + "SIM01\tdevice\r\nSIM02\toffline\r\n\r\n"
        << false;
    QTest::newRow("ERROR in capitals beats a ready device")
        << header + "SIM01\tdevice\r\nERROR: something\r\n\r\n"
        << false;
    // The header line itself mentions "device": with the daemon's start-up
    // lines in front, an empty list passes this test; the install after it
    // is what then fails.
    QTest::newRow("daemon start-up lines before an empty list")
        << "* daemon not running; starting now at tcp:5037\r\n"
           "* daemon started successfully\r\n" +
               header + "\r\n"
        << true;
}

void TestAdbOutput::devicesOutputReady() {
    QFETCH(QString, output);
    QFETCH(bool, ready);
    QCOMPARE(DevicesOutputReady(output), ready);
}

void TestAdbOutput::adbOutputOk_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("ok");
    QTest::newRow("install success") << "Performing Streamed Install\r\nSuccess\r\n" << true;
    QTest::newRow("success is looked for before error") << "error: retry\r\nSuccess\r\n" << true;
    QTest::newRow("error without success") << "adb: error: device offline\r\n" << false;
    QTest::newRow("ERROR in capitals") << "ERROR\r\n" << false;
    QTest::newRow("launch of a missing activity")
        << "Starting: Intent { cmp=x/y }\r\nError type 3\r\n"
        << false;
    QTest::newRow("launch without either word") << "Starting: Intent { cmp=x/y }\r\n" << true;
    QTest::newRow("empty output: an install still running at the bound") << "" << true;
    QTest::newRow("an installer failure that never says error")
        << "adb: failed to install a.apk: Failure [INSTALL_FAILED_INVALID_APK]\r\n"
        << true;
}

void TestAdbOutput::adbOutputOk() {
    QFETCH(QString, output);
    QFETCH(bool, ok);
    QCOMPARE(AdbOutputOk(output), ok);
}

void TestAdbOutput::splitOutputLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("nothing") << "" << QStringList{};
    QTest::newRow("no final break") << "a" << QStringList{"a"};
    QTest::newRow("a final break starts no line") << "a\r\n" << QStringList{"a"};
    QTest::newRow("lone CR and lone LF break") << "a\rb\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("two breaks give an empty line") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("CR before CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("LF then CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("a break alone") << "\n" << QStringList{""};
}

void TestAdbOutput::splitOutputLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitOutputLines(text), lines);
    // And back: every line ends in CR LF.
    QString joined;
    for (const QString& line : lines)
        joined += line + "\r\n";
    QCOMPARE(JoinOutputLines(lines), joined);
}

void TestAdbOutput::decodeCommandOutput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8 mark is dropped") << QByteArray("\xEF\xBB\xBFh\xC3\xA9") << "h\u00e9";
    QTest::newRow("UTF-16 little-endian mark")
        << QByteArray("\xFF\xFEh\x00\xE9\x00", 6) << "h\u00e9";
    QTest::newRow("UTF-16 big-endian mark") << QByteArray("\xFE\xFF\x00h\x00\xE9", 6) << "h\u00e9";
    // The tests run under a UTF-8 locale.
    QTest::newRow("no mark: the locale's encoding") << QByteArray("h\xC3\xA9") << "h\u00e9";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestAdbOutput::decodeCommandOutput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeCommandOutput(bytes), text);
}

QTEST_GUILESS_MAIN(TestAdbOutput)
#include "TestAdbOutput.moc"
