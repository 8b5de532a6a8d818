// Every framework class, method and field the companion app's dex refers
// to must be in the platform's published public API at the app's minimum
// SDK (android/companion/api/public-api.txt, the part of that list for the
// classes the app uses), or, in a method that reads Build.VERSION.SDK_INT
// first, in the later level's list (public-api-29.txt). smali checks none of this, and the host run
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

// One framework reference of a dex: what its code calls, reads or makes
// (in method, which may read Build.VERSION.SDK_INT), or what one of its
// classes extends or implements (no method).
struct Reference {
    QString target;
    QString method;
    bool readsSdkLevel = false;
};

// The framework references of a dexdump -d listing.
QList<Reference> ReferencesOf(const QString& listing) {
    static const QRegularExpression methodStart(QStringLiteral("\\|\\[[0-9a-f]+\\] (\\S+)$"));
    static const QRegularExpression used(
        QStringLiteral("(L[\\w/$]+;(?:\\.[\\w<>$]+:\\S+)?) // (?:method|field|type)@"));
    static const QRegularExpression declared(
        QStringLiteral("^\\s+(?:Superclass\\s+|#\\d+\\s+): '(L[\\w/$]+;)'$"));
    const QString sdkLevel = QStringLiteral("Landroid/os/Build$VERSION;.SDK_INT:I");
    QList<Reference> references;
    QSet<QString> readingLevel; // methods that read Build.VERSION.SDK_INT
    QString method;
    for (const QString& line : listing.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch start = methodStart.match(line); start.hasMatch()) {
            method = start.captured(1);
            continue;
        }
        if (line.startsWith(QLatin1String("Class #")))
            method.clear(); // the class's own declarations follow
        QRegularExpressionMatch m = used.match(line);
        if (!m.hasMatch())
            m = declared.match(line);
        if (!m.hasMatch())
            continue;
        const QString target = m.captured(1);
        if (target == sdkLevel && !method.isEmpty())
            readingLevel << method;
        if (std::any_of(kUnchecked.begin(), kUnchecked.end(),
                        [&](const QString& prefix) { return target.startsWith(prefix); }))
            continue;
        references << Reference{target, method};
        if (target.contains(QLatin1String(";."))) // its class must be there too
            references << Reference{target.section(QLatin1String(";."), 0, 0) + QLatin1Char(';'),
                                    method};
    }
    for (Reference& r : references)
        r.readsSdkLevel = readingLevel.contains(r.method);
    return references;
}

QList<Reference> References(const QString& dex) {
    return ReferencesOf(Run(QStringLiteral(DEXDUMP_PATH), {"-d", dex}));
}

// What the lists lack, sorted: a reference in neither ("X"), and one only
// the later list has that a method makes without reading the SDK level
// first ("X unguarded in M").
QStringList Faults(const PublicApi& minimum, const PublicApi& later,
                   const QList<Reference>& references) {
    QSet<QString> faults;
    for (const Reference& r : references) {
        if (minimum.has(r.target))
            continue;
        if (!later.has(r.target))
            faults << r.target;
        else if (!r.readsSdkLevel)
            faults << r.target + QStringLiteral(" unguarded in ") + r.method;
    }
    QStringList sorted(faults.begin(), faults.end());
    sorted.sort();
    return sorted;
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
    void listsReadWhole_data();
    void listsReadWhole();
    void descriptors_data();
    void descriptors();
    void referencesAreInThePublicApi_data();
    void referencesAreInThePublicApi();
};

PublicApi ReadList(const char* name) {
    return PublicApi(ReadText(QStringLiteral(COMPANION_SOURCE "/api/") + QLatin1String(name)));
}

void TestCompanionApi::listsReadWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reference");
    QTest::newRow("level 21, through a superclass")
        << "public-api.txt"
        << "Landroid/widget/Button;.setText:(Ljava/lang/CharSequence;)V";
    QTest::newRow("level 29, annotations and bare java.lang names")
        << "public-api-29.txt"
        << "Landroid/app/Activity;.requestPermissions:([Ljava/lang/String;I)V";
}

void TestCompanionApi::listsReadWhole() {
    QFETCH(QString, file);
    QFETCH(QString, reference);
    QStringList errors;
    PublicApi api(ReadText(QStringLiteral(COMPANION_SOURCE "/api/") + file), &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(api.has(reference));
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
    QTest::newRow("bare java.lang name") << "CharSequence[]"
                                         << "[Ljava/lang/CharSequence;";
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
    QTest::newRow("a changed return type")
        << "MainActivity.smali"
        << "Landroid/app/Activity;->getWindow()Landroid/view/Window;"
        << "Landroid/app/Activity;->getWindow()Landroid/view/View;"
        << QStringList{"Landroid/app/Activity;.getWindow:()Landroid/view/View;"};
    // The role request, with its SDK_INT test replaced by a constant.
    QTest::newRow("a newer call outside an SDK_INT check")
        << "MainActivity.smali"
        << "sget v0, Landroid/os/Build$VERSION;->SDK_INT:I\n    const/16 v1, 0x1d"
        << "const/16 v0, 0x1d\n    const/16 v1, 0x1d"
        << QStringList{"Landroid/app/role/RoleManager; unguarded in "
                       "com.quiltor.sync.main.MainActivity.requestRole:()V",
                       "Landroid/app/role/RoleManager;.createRequestRoleIntent:(Ljava/lang/"
                       "String;)Landroid/content/Intent; unguarded in "
                       "com.quiltor.sync.main.MainActivity.requestRole:()V"};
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
    QTemporaryDir dir;
    const QString dex = file.isEmpty() ? QStringLiteral(COMPANION_WORK "/classes.dex")
                                       : AssembleVariant(dir, file, from, to);
    const QStringList found =
        Faults(ReadList("public-api.txt"), ReadList("public-api-29.txt"), References(dex));
    QVERIFY2(found == missing, qPrintable(found.join('\n')));
}

QTEST_GUILESS_MAIN(TestCompanionApi)
#include "TestCompanionApi.moc"
