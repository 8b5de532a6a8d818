/*
 * Checks where the program looks for its files and which folders it makes at start. The tests set
 * up a temporary home, create just the files and folders their case needs, and compare the
 * resulting paths with ones built by hand. The last test is driven by a table of cases, each
 * naming the files present and the path expected. Paths are compared with native separators.
 */
#include "TempHome.h"
#include "app/AppConstants.h"
#include "app/AppPaths.h"
#include "app/ShippedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace trv;

// Lets the enum travel in a QVariant, which the test table needs for its "where" column.
Q_DECLARE_METATYPE(trv::ShippedIn)

class TestAppPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pathsFollowTheExecutableAndTheUserFolders();
    void existingFoldersAreLeftAlone();
    void outputDirNeedsTheDocumentsFolder();
    void adbFallsBackToPath();
    void shippedFilesBesideTheProgramOrInstalled_data();
    void shippedFilesBesideTheProgramOrInstalled();
};

namespace {

// Makes an empty file together with its missing parent folders; the lookup tests need a file's
// presence, not its content.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

void TestAppPaths::pathsFollowTheExecutableAndTheUserFolders() {
    TempHome home;
    // Made before InitAppPaths, because the output folder is created only where Documents already
    // exists.
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    const Paths paths = InitAppPaths();

    const QString sep = QDir::separator();
    // appDir ends with a separator, so the names below are joined to it directly, while dataDir
    // has none and needs sep.
    QCOMPARE(paths.appDir, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + sep);
    QCOMPARE(paths.apkPath, paths.appDir + "AdbSource" + sep + "trvCompanion.apk");
    QCOMPARE(paths.dataDir, QDir::toNativeSeparators(home.path() + "/.local/share/TrvPhoneSync"));
    QCOMPARE(paths.dbFilePath, paths.dataDir + sep + "TrvData.mdb");
    QCOMPARE(paths.outputDir,
             QDir::toNativeSeparators(home.path() + "/Documents/Norvane Textrove"));
    QCOMPARE(paths.templatePath(), paths.appDir + "TrvTempltData.xml");
    QCOMPARE(paths.workFilePath(), paths.dataDir + sep + "TrvTmpData.xml");
    QVERIFY(QFileInfo(paths.dataDir).isDir()); // made with its missing parents
    QVERIFY(QFileInfo(paths.outputDir).isDir());
    QVERIFY(!QFile::exists(paths.dbFilePath)); // made on first use only
}

void TestAppPaths::existingFoldersAreLeftAlone() {
    TempHome home;
    QDir(home.path()).mkpath(QStringLiteral(".local/share/TrvPhoneSync"));
    // A file inside the folder shows that the folder was kept: had it been deleted and made anew,
    // the file would be gone.
    const QString kept = home.path() + "/.local/share/TrvPhoneSync/kept.txt";
    QFile file(kept);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    InitAppPaths();
    QVERIFY(QFile::exists(kept));
}

void TestAppPaths::outputDirNeedsTheDocumentsFolder() {
    TempHome home; // no Documents folder
    // The path is still filled in, but neither it nor its missing Documents parent may be created.
    QVERIFY(!QFileInfo::exists(InitAppPaths().outputDir));
    QVERIFY(!QFileInfo::exists(home.path() + "/Documents"));
}

void TestAppPaths::adbFallsBackToPath() {
    TempHome home;
    const QString appDir = home.path() + "/app/";
    const QString bin = home.path() + "/bin";
    QDir().mkpath(appDir);
    QDir().mkpath(bin);
    QFile fake(bin + "/adb");
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.close();
    // The execute right lets the empty file count as a program in a search of PATH.
    fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // PATH holds this one folder, so an adb installed on the machine cannot be found instead.
    qputenv("PATH", QFile::encodeName(bin));
    QCOMPARE(LocateAdb(appDir), bin + "/adb");

    // Added only after the first check. The copy on PATH is still there, so the second check shows
    // that the bundled one comes first.
    QDir().mkpath(appDir + "AdbSource");
    QFile bundled(appDir + "AdbSource/adb");
    QVERIFY(bundled.open(QIODevice::WriteOnly));
    bundled.close();
    QCOMPARE(LocateAdb(appDir), appDir + "AdbSource/adb");
    qputenv("PATH", oldPath);
}

void TestAppPaths::shippedFilesBesideTheProgramOrInstalled_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<ShippedIn>("where");
    QTest::addColumn<QStringList>("present"); // under the root
    QTest::addColumn<QString>("expected");    // under the root
    const QString adb = QStringLiteral("AdbSource/adb");
    const QString xml = QStringLiteral("TrvTempltData.xml");
    QTest::newRow("installed template under share")
        << xml << ShippedIn::Share << QStringList{"usr/share/textrove/" + xml}
        << "usr/share/textrove/" + xml;
    QTest::newRow("installed adb under lib")
        << adb << ShippedIn::Lib << QStringList{"usr/lib/textrove/" + adb}
        << "usr/lib/textrove/" + adb;
    // Both places hold the file here, so the row tests the order of the search and not just
    // whether it finds something.
    QTest::newRow("beside the program wins")
        << adb << ShippedIn::Lib << QStringList{"usr/bin/" + adb, "usr/lib/textrove/" + adb}
        << "usr/bin/" + adb;
    // The file exists only under share, which a Lib search must pass over; the expected path is
    // therefore the one beside the program, though no file is there.
    QTest::newRow("a program is not looked for among the data")
        << adb << ShippedIn::Lib << QStringList{"usr/share/textrove/" + adb} << "usr/bin/" + adb;
    QTest::newRow("missing everywhere names the place beside the program")
        << xml << ShippedIn::Share << QStringList{} << "usr/bin/" + xml;
}

void TestAppPaths::shippedFilesBesideTheProgramOrInstalled() {
    QFETCH(QString, relative);
    QFETCH(ShippedIn, where);
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    TempHome home;
    const QString root = home.path() + "/";
    // Only the row's own files are made in a new home, so no row sees those of another.
    for (const QString& file : present)
        Touch(root + file);
    // The program folder is usr/bin under the temporary root, so the installed places expected are
    // its neighbours usr/share and usr/lib.
    const QString found = FindShippedFile(root + "usr/bin/", relative, where);
    QCOMPARE(found, QDir::toNativeSeparators(root + expected));
}

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestAppPaths)
#include "TestAppPaths.moc"
