#include "link/AdbDevices.h"
#include "link/AdbFun.h"
#include "link/LinkMessages.h"
#include "link/LinkPorts.h"
#include "link/UsbMessages.h"

#include <QTest>

using namespace trv;

// The device list as adb prints it, and the judgement of every adb run.
class TestAdbDevices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void judgeDevices_data();
    void judgeDevices();
    void longListingGivesModels();
    void judgeAdbRun_data();
    void judgeAdbRun();
    void oneMessagePerSituation_data();
    void oneMessagePerSituation();
};

using S = DeviceSituation;
// Lets the enum travel in a QVariant, which is how QTest keeps the values of a data column.
Q_DECLARE_METATYPE(DeviceSituation)

void TestAdbDevices::judgeDevices_data() {
    QTest::addColumn<QString>("output");
    // The serial the user has chosen, empty when none is.
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<DeviceSituation>("situation");
    // The serial the verdict speaks about; empty when no single phone is meant.
    QTest::addColumn<QString>("serial");
    // The state (NotReady), the hint (NoPermissions) or the ready serials (SeveralReady).
    QTest::addColumn<QString>("detail");
    const QString list = "List of devices attached\n";
    const QString daemon = "* daemon not running; starting now at tcp:5037\n"
                           "* daemon started successfully\n";
    // The daemon lines stand before the heading and must not be taken for devices, although they
    // too are words parted by blanks.
    QTest::newRow("empty list after the server started") << daemon + list + "\n"
                                                         << "" << S::NoDevice << ""
                                                         << "";
    QTest::newRow("nothing printed") << ""
                                     << "" << S::NoDevice << ""
                                     << "";
    // The CR must not stick to the state: "device\r" would not count as ready.
    QTest::newRow("one ready phone, CR LF")
        << "List of devices attached\r\nR58M123ABC\tdevice\r\n\r\n"
        << "" << S::Ready << "R58M123ABC"
        << "";
    QTest::newRow("server version mismatch lines first")
        << "adb server version (40) doesn't match this client (41); killing...\n" + daemon + list +
               "R58M123ABC\tdevice\n\n"
        << "" << S::Ready << "R58M123ABC"
        << "";
    // One ready phone is enough. The emulator beside it neither hides it nor makes the user
    // choose.
    QTest::newRow("ready phone then an unauthorized emulator")
        << list + "R58M123ABC\tdevice\nemulator-5554\tunauthorized\n\n"
        << "" << S::Ready << "R58M123ABC"
        << "";
    // The hint is what stands between the parentheses; the "see [...]" tail is dropped.
    QTest::newRow("no permissions, adb 29 wording")
        << list + "0123456789ABCDEF\tno permissions (user in plugdev group; are your udev rules "
                  "wrong?); see [http://developer.android.com/tools/device.html]\n\n"
        << "" << S::NoPermissions << "0123456789ABCDEF"
        << "user in plugdev group; are your udev rules wrong?";
    // Here blanks part the columns, not a tab, and the state itself holds blanks. The hint still
    // ends at the closing parenthesis, before the usb and transport fields.
    QTest::newRow("no permissions, newer wording, long listing")
        << list +
               "0123456789ABCDEF       no permissions (missing udev rules? user is in the plugdev "
               "group); see [http://developer.android.com/tools/device.html] usb:1-1 "
               "transport_id:1\n\n"
        << "" << S::NoPermissions << "0123456789ABCDEF"
        << "missing udev rules? user is in the plugdev group";
    // Without parentheses the situation stays the same and the hint is empty. The question marks
    // are kept as the serial.
    QTest::newRow("no permissions, old adb") << list + "????????????\tno permissions\n\n"
                                             << "" << S::NoPermissions << "????????????"
                                             << "";
    QTest::newRow("unauthorized") << list + "R58M123ABC\tunauthorized\n\n"
                                  << "" << S::Unauthorized << "R58M123ABC"
                                  << "";
    // Each state word gives a row of its own, named after it, and must come back unchanged as the
    // state.
    for (const char* state : {"offline", "authorizing", "recovery", "sideload", "bootloader"})
        QTest::newRow(state) << list + "R58M123ABC\t" + state + "\n\n"
                             << "" << S::NotReady << "R58M123ABC" << state;
    // The order of the list does not decide: A comes first, yet the verdict is about B.
    QTest::newRow("an unusable phone the user can fix outranks an offline one")
        << list + "A\toffline\nB\tunauthorized\n\n"
        << "" << S::Unauthorized << "B"
        << "";
    // No serial is picked for the user. The choices hold the ready phones alone, so C is missing
    // from them.
    QTest::newRow("two ready phones and none chosen")
        << list + "A\tdevice\nemulator-5554\tdevice\nC\toffline\n\n"
        << "" << S::SeveralReady << ""
        << "A,emulator-5554";
    // The choice settles what would be SeveralReady without it.
    QTest::newRow("two ready phones, the second chosen") << list + "A\tdevice\nB\tdevice\n\n"
                                                         << "B" << S::Ready << "B"
                                                         << "";
    // A is ready but does not step in for the chosen phone; the verdict stays with B.
    QTest::newRow("the chosen phone unauthorized") << list + "A\tdevice\nB\tunauthorized\n\n"
                                                   << "B" << S::Unauthorized << "B"
                                                   << "";
    // A ready phone of another serial does not count. The serial stays empty, and judgeDevices
    // checks that the missing "Z" is reported in the wanted field instead.
    QTest::newRow("the chosen phone not attached") << list + "A\tdevice\n\n"
                                                   << "Z" << S::NoDevice << ""
                                                   << "";
    QTest::newRow("error lines are no devices")
        << "adb: error: failed to get feature set: no devices/emulators found\n"
           "error: cannot connect to daemon\n"
        << "" << S::NoDevice << ""
        << "";
}

// Runs parser and judge together, so a failing row may come from either of them.
void TestAdbDevices::judgeDevices() {
    QFETCH(QString, output);
    QFETCH(QString, wanted);
    QFETCH(QString, detail);
    const DeviceCheck check = JudgeDevices(ParseAdbDevices(output), wanted);
    QTEST(check.situation, "situation");
    QTEST(check.serial, "serial");
    QStringList choices;
    for (const AdbDevice& device : check.choices)
        choices << device.serial;
    // The three fields are joined because a row fills at most one of them. A value left in a field
    // that should be empty makes the text longer and fails the row too.
    QCOMPARE(check.state + check.hint + choices.join(','), detail);
    if (check.situation == S::NoDevice)
        QCOMPARE(check.wanted, wanted);
}

// The long listing adds key:value fields after the state. The model comes from "model:", not from
// the similar "product:" or "device:", and is empty when the field is absent, as for the offline
// phone.
void TestAdbDevices::longListingGivesModels() {
    const QString output =
        "List of devices attached\n"
        "R58M123ABC             device usb:1-1 product:beyond1lteeea model:SM_G973F "
        "device:beyond1 transport_id:1\n"
        "emulator-5554          device product:sdk_gphone_x86 model:sdk_gphone_x86 "
        "device:generic_x86 transport_id:2\n"
        "0123456789ABCDEF       offline usb:1-2 transport_id:3\n\n";
    const QList<AdbDevice> devices = ParseAdbDevices(output);
    QCOMPARE(devices, (QList<AdbDevice>{{"R58M123ABC", "device", "SM_G973F"},
                                        {"emulator-5554", "device", "sdk_gphone_x86"},
                                        {"0123456789ABCDEF", "offline", ""}}));
    // No wanted serial is given, so two ready phones must lead to a question. The choices are
    // whole records in list order, models included, since the message shows them.
    const DeviceCheck check = JudgeDevices(devices);
    QCOMPARE(check.situation, S::SeveralReady);
    QCOMPARE(check.choices, devices.mid(0, 2));
}

void TestAdbDevices::judgeAdbRun_data() {
    QTest::addColumn<QString>("output");
    // False when adb was still running at the time bound; the exit code then says nothing.
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason");
    QTest::newRow("install success") << "Performing Streamed Install\r\nSuccess\r\n"
                                     << true << 0 << true << "";
    // Status 0 alone does not mean success. The reason starts at "Failure", without the package
    // path before it or the CR LF after it.
    QTest::newRow("refused on the phone, status 0")
        << "Performing Streamed Install\r\nadb: failed to install /a b/trvCompanion.apk: Failure "
           "[INSTALL_FAILED_USER_RESTRICTED: Install canceled by user]\r\n"
        << true << 0 << false
        << "Failure [INSTALL_FAILED_USER_RESTRICTED: Install canceled by user]";
    QTest::newRow("failed to, without a Failure bracket")
        << "adb: failed to stat x.apk: No such file or directory\r\n"
        << true << 0 << false << "adb: failed to stat x.apk: No such file or directory";
    // The blank line at the end is skipped when the last line is looked for.
    QTest::newRow("non-zero status: adb's last line")
        << "adb: error: device offline\r\n\r\n"
        << true << 1 << false << "adb: error: device offline";
    // No output and no usable status: a failure whose reason stays empty, so callers can't rely on
    // having a text.
    QTest::newRow("ended by a signal") << "" << true << -1 << false << "";
    // The time bound comes before the output: the progress line printed so far is not given as the
    // reason.
    QTest::newRow("still running at the bound")
        << "Performing Streamed Install\r\n"
        << false << -1 << false << "adb did not finish in time";
    // The word "Success" is not required; status 0 without a complaint is enough.
    QTest::newRow("silent success") << "" << true << 0 << true << "";
}

void TestAdbDevices::judgeAdbRun() {
    QFETCH(QString, output);
    QFETCH(bool, finished);
    QFETCH(int, exitCode);
    const AdbVerdict verdict = JudgeAdbRun({output, finished, exitCode});
    QTEST(verdict.ok, "ok");
    QTEST(verdict.reason, "reason");
}

void TestAdbDevices::oneMessagePerSituation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    DeviceCheck check;
    QTest::newRow("no device: the two-line text")
        << DeviceCheckText(check)
        << QStringList{"Android phone is not connected or Android USB driver is not installed.\n\r"
                       "Meanwhile, please enable USB debugging on your phone."};
    check.situation = S::Unauthorized;
    QTest::newRow("unauthorized") << DeviceCheckText(check)
                                  << QStringList{"Unlock the phone", "\"Allow USB debugging?\""};
    check.situation = S::NoPermissions;
    check.hint = "missing udev rules? user is in the plugdev group";
    QTest::newRow("no permissions")
        << DeviceCheckText(check)
        << QStringList{"(missing udev rules? user is in the plugdev group)",
                       "android-sdk-platform-tools-common", "plugdev"};
    check.hint.clear();
    QTest::newRow("no permissions without a hint")
        << DeviceCheckText(check) << QStringList{"may not open it. On Linux"};
    check.situation = S::NotReady;
    check.state = "sideload";
    QTest::newRow("another state")
        << DeviceCheckText(check) << QStringList{"\"sideload\"", "Reconnect the cable"};
    check.situation = S::SeveralReady;
    check.choices = {{"A", "device", "Pixel_7"}, {"B", "device", ""}};
    QTest::newRow("several") << DeviceCheckText(check) << QStringList{"A (Pixel_7), B"};
    QTest::newRow("adb missing") << AdbMissingText()
                                 << QStringList{"adb was not found", "AdbSource"};
    QTest::newRow("server") << AdbServerFailedText("* failed to start daemon")
                            << QStringList{"* failed to start daemon",
                                           "port " + QString::number(adbServerPort())};
    QTest::newRow("install refused by the user")
        << InstallRefusedText("Failure [INSTALL_FAILED_USER_RESTRICTED: Install canceled by user]")
        << QStringList{"INSTALL_FAILED_USER_RESTRICTED", "\"Install via USB\""};
    const QString other = InstallRefusedText("Failure [INSTALL_FAILED_INVALID_APK]");
    QTest::newRow("another refusal: no USB hint")
        << QString(other.contains("Install via USB") ? "hint given" : other)
        << QStringList{"INSTALL_FAILED_INVALID_APK"};
}

void TestAdbDevices::oneMessagePerSituation() {
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    for (const QString& part : parts)
        QVERIFY2(text.contains(part), qPrintable(text));
}

// Runs under a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAdbDevices)
#include "TestAdbDevices.moc"
