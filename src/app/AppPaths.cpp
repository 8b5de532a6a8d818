#include "app/AppPaths.h"

#include "app/AppConstants.h"
#include "app/ShippedFiles.h"
#include "app/UFun.h"
#include "app/WriteTargetGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace trv {

namespace {

QString WithoutFinalSeparator(QString path) {
    // The size test keeps a lone "/" whole, since an empty path would no longer mean the root;
    // "/home/me//" loses both slashes and becomes "/home/me".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

QString AdbProgramName() {
#ifdef Q_OS_WIN
    return QStringLiteral("adb.exe");
#else
    return QStringLiteral("adb");
#endif
}

} // namespace

QString SpecialFolderPath(SpecialFolder folder) {
    const auto location = folder == SpecialFolder::AppData ? QStandardPaths::GenericDataLocation
                                                           : QStandardPaths::DocumentsLocation;
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return {};
    return QDir::toNativeSeparators(WithoutFinalSeparator(path));
}

QString LocateAdb(const QString& appDir) {
    const QString bundled =
        FindShippedFile(appDir, QLatin1String(ADB_SOURCE_DIR) + QLatin1Char('/') + AdbProgramName(),
                        ShippedIn::Lib);
    // isFile also turns down a folder that happens to bear the name, so the search then goes on to
    // PATH.
    if (QFileInfo(bundled).isFile())
        return bundled;
    const QString onPath = QStandardPaths::findExecutable(AdbProgramName());
    return onPath.isEmpty() ? bundled : onPath;
}

QString Paths::templatePath() const {
    return FindShippedFile(appDir, QLatin1String(TEMPLATE_FILE_NAME), ShippedIn::Share);
}

QString Paths::workFilePath() const {
    return JoinPath(dataDir, QLatin1String(WORK_FILE_NAME));
}

Paths InitAppPaths() {
    Paths paths;
    paths.appDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!paths.appDir.endsWith(QDir::separator()))
        paths.appDir += QDir::separator();
    paths.adbExePath = LocateAdb(paths.appDir);
    paths.apkPath = FindShippedFile(paths.appDir,
                                    QLatin1String(ADB_SOURCE_DIR) + QLatin1Char('/') +
                                        QLatin1String(APK_FILE_NAME),
                                    ShippedIn::Lib);

    paths.dataDir =
        SpecialFolderPath(SpecialFolder::AppData) + QDir::separator() + QLatin1String(DATA_SUBDIR);
    if (!QFileInfo(paths.dataDir).isDir())
        QDir().mkpath(paths.dataDir);
    paths.dbFilePath = JoinPath(paths.dataDir, QLatin1String(DB_FILE_NAME));
    // Whatever store is open, no export or backup may replace the working one.
    ProtectStoreForGood(paths.dbFilePath);

    paths.outputDir =
        SpecialFolderPath(SpecialFolder::Personal) + QDir::separator() + QLatin1String(APP_TITLE);
    // Created as one folder: when the documents folder itself is missing,
    // nothing is made.
    if (!QFileInfo(paths.outputDir).isDir())
        QDir().mkdir(paths.outputDir);
    return paths;
}

} // namespace trv
