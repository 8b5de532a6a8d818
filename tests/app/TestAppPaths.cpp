#include "TempHome.h"
#include "app/AppConstants.h"
#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace trv;

class TestAppPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pathsFollowTheExecutableAndTheUserFolders();
    void existingFoldersAreLeftAlone();
    void outputDirNeedsTheDocumentsFolder();
    void adbFallsBackToPath();
};

void TestAppPaths::pathsFollowTheExecutableAndTheUserFolders() {
    TempHome home;
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    const Paths paths = InitAppPaths();

    const QString sep = QDir::separator();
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
    const QString kept = home.path() + "/.local/share/TrvPhoneSync/kept.txt";
    QFile file(kept);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    InitAppPaths();
    QVERIFY(QFile::exists(kept));
}

void TestAppPaths::outputDirNeedsTheDocumentsFolder() {
    TempHome home; // no Documents folder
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
    fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    QCOMPARE(LocateAdb(appDir), bin + "/adb");

    QDir().mkpath(appDir + "AdbSource");
    QFile bundled(appDir + "AdbSource/adb");
    QVERIFY(bundled.open(QIODevice::WriteOnly));
    bundled.close();
    QCOMPARE(LocateAdb(appDir), appDir + "AdbSource/adb");
    qputenv("PATH", oldPath);
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "TestAppPaths.moc"
