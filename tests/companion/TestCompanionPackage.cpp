// The built package: signed so that phones accept it, naming what the
// program starts and what Android requires of a default SMS app, and its
// classes.dex the same every time it is assembled from the same sources.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Output {
    int status = -1;
    QByteArray text;
};

Output Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    Output out;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        out.status = process.exitCode();
    out.text = process.readAll();
    return out;
}

const QString kApk = QStringLiteral(COMPANION_APK);

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// name -> id pairs that pattern finds in text (name first, then id).
QMap<QString, QString> Pairs(const QByteArray& text, const char* pattern) {
    QMap<QString, QString> pairs;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QLatin1String(pattern)).globalMatch(QString::fromUtf8(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pairs.insert(m.captured(1), m.captured(2).toLower());
    }
    return pairs;
}

} // namespace

class TestCompanionPackage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signatureVerifies();
    void badgingNames_data();
    void badgingNames();
    void manifestDeclaresTheDefaultSmsAppParts_data();
    void manifestDeclaresTheDefaultSmsAppParts();
    void sameSourcesGiveTheSameDex();
    void textIdsAreFixed();
};

void TestCompanionPackage::signatureVerifies() {
    const Output verify = Run(QStringLiteral("apksigner"), {"verify", "--verbose", kApk});
    QVERIFY2(verify.status == 0, verify.text.constData());
    // v1 for Android before 7, v2 and v3 for the rest.
    for (const char* scheme :
         {"v1 scheme (JAR signing): true", "v2 scheme (APK Signature Scheme v2): true",
          "v3 scheme (APK Signature Scheme v3): true"})
        QVERIFY2(verify.text.contains(scheme), verify.text.constData());
}

void TestCompanionPackage::badgingNames_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("package") << QByteArray("package: name='com.quiltor.sync.main'");
    QTest::newRow("minimum SDK") << QByteArray("sdkVersion:'21'");
    // Android 14 refuses to install below 23, 15 below 24.
    QTest::newRow("target SDK") << QByteArray("targetSdkVersion:'34'");
    QTest::newRow("launcher") << QByteArray(
        "launchable-activity: name='com.quiltor.sync.main.MainActivity'");
    for (const char* permission : {"INTERNET", "ACCESS_WIFI_STATE", "READ_SMS", "WRITE_SMS",
                                   "RECEIVE_SMS", "RECEIVE_WAP_PUSH", "POST_NOTIFICATIONS"})
        QTest::newRow(permission) << "uses-permission: name='android.permission." +
                                         QByteArray(permission) + "'";
}

void TestCompanionPackage::badgingNames() {
    QFETCH(QByteArray, line);
    const Output badging = Run(QStringLiteral("aapt"), {"dump", "badging", kApk});
    QCOMPARE(badging.status, 0);
    QVERIFY2(badging.text.split('\n').contains(line) || badging.text.contains(line + ' '),
             badging.text.constData());
}

void TestCompanionPackage::manifestDeclaresTheDefaultSmsAppParts_data() {
    QTest::addColumn<QByteArray>("component");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("permission");
    QTest::newRow("incoming SMS") << QByteArray(".SmsDeliverReceiver")
                                  << QByteArray("android.provider.Telephony.SMS_DELIVER")
                                  << QByteArray("android.permission.BROADCAST_SMS");
    QTest::newRow("incoming MMS") << QByteArray(".MmsPushReceiver")
                                  << QByteArray("android.provider.Telephony.WAP_PUSH_DELIVER")
                                  << QByteArray("android.permission.BROADCAST_WAP_PUSH");
    QTest::newRow("quick replies")
        << QByteArray(".RespondService") << QByteArray("android.intent.action.RESPOND_VIA_MESSAGE")
        << QByteArray("android.permission.SEND_RESPOND_VIA_MESSAGE");
    QTest::newRow("compose") << QByteArray(".MainActivity")
                             << QByteArray("android.intent.action.SENDTO") << QByteArray();
}

// Each part, with its action and the permission that only the system holds.
void TestCompanionPackage::manifestDeclaresTheDefaultSmsAppParts() {
    QFETCH(QByteArray, component);
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, permission);
    const Output tree =
        Run(QStringLiteral("aapt"), {"dump", "xmltree", kApk, "AndroidManifest.xml"});
    QCOMPARE(tree.status, 0);
    const qsizetype at = tree.text.indexOf("=\"" + component + '"');
    QVERIFY2(at >= 0, tree.text.constData());
    qsizetype end = tree.text.indexOf("E: receiver", at + 1);
    for (const char* next : {"E: service", "E: activity"}) {
        const qsizetype other = tree.text.indexOf(next, at + 1);
        if (other >= 0 && (end < 0 || other < end))
            end = other;
    }
    const QByteArray part = tree.text.mid(at, end < 0 ? -1 : end - at);
    QVERIFY2(part.contains('"' + action + '"'), part.constData());
    if (!permission.isEmpty())
        QVERIFY2(part.contains('"' + permission + '"'), part.constData());
}

// Two builds in folders of their own: the same dex, also inside the package.
void TestCompanionPackage::sameSourcesGiveTheSameDex() {
    QTemporaryDir dir;
    QByteArray dexes[2];
    for (int round = 0; round < 2; ++round) {
        const QString folder = dir.filePath(QString::number(round));
        const Output built = Run(QStringLiteral(BUILD_SCRIPT), {folder + "/out", folder + "/work"});
        QVERIFY2(built.status == 0, built.text.constData());
        QFile file(folder + "/work/classes.dex");
        QVERIFY(file.open(QIODevice::ReadOnly));
        dexes[round] = file.readAll();
        if (round == 1) {
            const Output packed = Run(QStringLiteral("unzip"),
                                      {"-p", folder + "/out/trvCompanion.apk", "classes.dex"});
            QCOMPARE(packed.status, 0);
            QCOMPARE(packed.text, dexes[round]);
        }
    }
    QVERIFY(dexes[0].startsWith("dex\n035"));
    QCOMPARE(dexes[1], dexes[0]);
    QCOMPARE(Run(QStringLiteral("dexdump"), {"-c", dir.filePath("0/work/classes.dex")}).status, 0);
}

// The code's text ids are the ones res/values/public.xml fixes, every text
// has one, the German texts are the same set, and aapt gave those ids.
void TestCompanionPackage::textIdsAreFixed() {
    const QString res = QStringLiteral(COMPANION_SOURCE "/res/");
    const auto fixed = Pairs(ReadFile(res + "values/public.xml"),
                             "<public type=\"string\" name=\"(\\w+)\" id=\"(0x[0-9a-fA-F]+)\"");
    QVERIFY(!fixed.isEmpty());
    const auto code = Pairs(
        ReadFile(QStringLiteral(COMPANION_SOURCE "/smali/com/quiltor/sync/main/R$string.smali")),
        "\\.field static final (\\w+):I = (0x[0-9a-fA-F]+)");
    QCOMPARE(code, fixed);
    const auto english = Pairs(ReadFile(res + "values/strings.xml"), "<string name=\"(\\w+)\"()");
    const auto german = Pairs(ReadFile(res + "values-de/strings.xml"), "<string name=\"(\\w+)\"()");
    QCOMPARE(english.keys(), fixed.keys());
    QCOMPARE(german.keys(), fixed.keys());
    const Output table = Run(QStringLiteral("aapt"), {"dump", "resources", kApk});
    QCOMPARE(table.status, 0);
    const auto built = Pairs(table.text, "spec resource (0x[0-9a-f]+) [\\w.]+:string/(\\w+):");
    QMap<QString, QString> byName;
    for (auto it = built.cbegin(); it != built.cend(); ++it)
        byName.insert(it.value(), it.key());
    QCOMPARE(byName, fixed);
}

QTEST_GUILESS_MAIN(TestCompanionPackage)
#include "TestCompanionPackage.moc"
