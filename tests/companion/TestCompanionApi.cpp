// Every framework class, method and field the companion app's dex refers
// to must be in the platform's published public API at the app's minimum
// SDK (android/companion/api/public-api.txt, the part of that list for the
// classes the app uses). smali checks none of this, and the host run
// resolves these references against our own stand-ins, so this is what
// catches a wrong signature before a phone does.
#include "PublicApi.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The app's own classes need no list; java.* is checked by the host run,
// which resolves it against the JDK's own classes.
const QStringList kUnchecked = {"Lcom/quiltor/sync/main/", "Ljava/"};

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAll().constData());
    return QString::fromUtf8(process.readAll());
}

// The framework references of a dex: what its code calls, reads and makes,
// and what its classes extend and implement.
QSet<QString> References(const QString& dex) {
    static const QRegularExpression used(
        QStringLiteral("(L[\\w/$]+;(?:\\.[\\w<>$]+:\\S+)?) // (?:method|field|type)@"));
    static const QRegularExpression declared(
        QStringLiteral("^\\s+(?:Superclass\\s+|#\\d+\\s+): '(L[\\w/$]+;)'$"));
    QSet<QString> references;
    for (const QString& line :
         Run(QStringLiteral(DEXDUMP_PATH), {"-d", dex}).split(QLatin1Char('\n'))) {
        QRegularExpressionMatch m = used.match(line);
        if (!m.hasMatch())
            m = declared.match(line);
        if (!m.hasMatch())
            continue;
        const QString reference = m.captured(1);
        if (std::none_of(kUnchecked.begin(), kUnchecked.end(),
                         [&](const QString& prefix) { return reference.startsWith(prefix); })) {
            references << reference;
            if (reference.contains(QLatin1String(";."))) // its class must be there too
                references << reference.section(QLatin1String(";."), 0, 0) + QLatin1Char(';');
        }
    }
    return references;
}

// The references of the dex that the list lacks, sorted; those it cannot
// tell yet go to pending.
QStringList Missing(const PublicApi& api, const QSet<QString>& references,
                    QStringList* pending = nullptr) {
    QStringList missing;
    for (const QString& reference : references) {
        const PublicApi::Lookup found = api.lookup(reference);
        if (found == PublicApi::Lookup::Missing)
            missing << reference;
        else if (found == PublicApi::Lookup::Pending && pending)
            *pending << reference;
    }
    missing.sort();
    return missing;
}

// The app's smali with one text replaced, assembled into dir.
QString AssembleVariant(const QTemporaryDir& dir, const QString& file, const QString& from,
                        const QString& to) {
    const QString source = QStringLiteral(COMPANION_SOURCE "/smali");
    const QString copy = dir.filePath(QStringLiteral("smali"));
    Run(QStringLiteral("cp"), {"-r", source, copy});
    const QString path = copy + QStringLiteral("/com/quiltor/sync/main/") + file;
    QString text = ReadText(path);
    if (!text.contains(from))
        qFatal("%s does not hold %s", qPrintable(file), qPrintable(from));
    text.replace(from, to);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    out.close();
    const QString dex = dir.filePath(QStringLiteral("classes.dex"));
    Run(QStringLiteral(JAVA_PATH),
        {"-jar", SMALI_JAR, "assemble", "--api", "21", "--jobs", "1", "-o", dex, copy});
    return dex;
}

} // namespace

class TestCompanionApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listReadsWhole();
    void descriptors_data();
    void descriptors();
    void referencesAreInThePublicApi_data();
    void referencesAreInThePublicApi();
};

void TestCompanionApi::listReadsWhole() {
    QStringList errors;
    PublicApi api(ReadText(QStringLiteral(COMPANION_SOURCE "/api/public-api.txt")), &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(api.hasClass("Landroid/app/Activity;"));
    QCOMPARE(api.lookup("Landroid/app/Activity;.runOnUiThread:(Ljava/lang/Runnable;)V"),
             PublicApi::Lookup::Found);
}

void TestCompanionApi::descriptors_data() {
    QTest::addColumn<QString>("javaType");
    QTest::addColumn<QString>("descriptor");
    QTest::newRow("primitive") << "long"
                               << "J";
    QTest::newRow("class") << "java.lang.String"
                           << "Ljava/lang/String;";
    QTest::newRow("array") << "java.lang.String[]"
                           << "[Ljava/lang/String;";
    QTest::newRow("varargs") << "java.lang.Object..."
                             << "[Ljava/lang/Object;";
    QTest::newRow("nested class") << "android.content.DialogInterface.OnClickListener"
                                  << "Landroid/content/DialogInterface$OnClickListener;";
    QTest::newRow("generic") << "java.util.List<java.lang.String>"
                             << "Ljava/util/List;";
    QTest::newRow("type parameter") << "T"
                                    << "Ljava/lang/Object;";
}

void TestCompanionApi::descriptors() {
    QFETCH(QString, javaType);
    QFETCH(QString, descriptor);
    QCOMPARE(PublicApi::descriptor(javaType), descriptor);
}

void TestCompanionApi::referencesAreInThePublicApi_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("the app as it is") << ""
                                      << ""
                                      << "" << QStringList();
    QTest::newRow("a wrong parameter type")
        << "AcceptDialog.smali"
        << "Landroid/app/AlertDialog$Builder;->setTitle(Ljava/lang/CharSequence;)"
        << "Landroid/app/AlertDialog$Builder;->setTitle(Ljava/lang/String;)"
        << QStringList{"Landroid/app/AlertDialog$Builder;.setTitle:(Ljava/lang/String;)Landroid/"
                       "app/AlertDialog$Builder;"};
    QTest::newRow("a class that is not public")
        << "MainActivity.smali"
        << "Landroid/widget/LinearLayout;-><init>(Landroid/content/Context;)V"
        << "Lcom/android/internal/widget/LinearLayout;-><init>(Landroid/content/Context;)V"
        << QStringList{
               "Lcom/android/internal/widget/LinearLayout;",
               "Lcom/android/internal/widget/LinearLayout;.<init>:(Landroid/content/Context;)V"};
}

void TestCompanionApi::referencesAreInThePublicApi() {
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, missing);
    const PublicApi api(ReadText(QStringLiteral(COMPANION_SOURCE "/api/public-api.txt")));
    QTemporaryDir dir;
    const QString dex = file.isEmpty() ? QStringLiteral(COMPANION_WORK "/classes.dex")
                                       : AssembleVariant(dir, file, from, to);
    QStringList pending;
    const QStringList found = Missing(api, References(dex), &pending);
    QVERIFY2(found == missing, qPrintable(found.join('\n')));
    if (!pending.isEmpty() && file.isEmpty())
        qInfo("%lld references not checked yet (classes named pending in the list)",
              qint64(pending.size()));
}

QTEST_GUILESS_MAIN(TestCompanionApi)
#include "TestCompanionApi.moc"
