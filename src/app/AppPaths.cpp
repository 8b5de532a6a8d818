#include "app/AppPaths.h"

#include "app/AppConstants.h"
#include "app/UFun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace trv {

QString AppDir;
QString AdbExePath;
QString ApkPath;
QString DataDir;
QString DbFilePath;
QString OutputDir;

namespace {

QString WithoutFinalSeparator(QString path) {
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
        appDir + QLatin1String(ADB_SOURCE_DIR) + QDir::separator() + AdbProgramName();
    if (QFileInfo(bundled).isFile())
        return bundled;
    const QString onPath = QStandardPaths::findExecutable(AdbProgramName());
    return onPath.isEmpty() ? bundled : onPath;
}

void InitAppPaths() {
    AppDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!AppDir.endsWith(QDir::separator()))
        AppDir += QDir::separator();
    AdbExePath = LocateAdb(AppDir);
    ApkPath =
        AppDir + QLatin1String(ADB_SOURCE_DIR) + QDir::separator() + QLatin1String(APK_FILE_NAME);

    DataDir =
        SpecialFolderPath(SpecialFolder::AppData) + QDir::separator() + QLatin1String(DATA_SUBDIR);
    if (!QFileInfo(DataDir).isDir())
        QDir().mkpath(DataDir);
    DbFilePath = JoinPath(DataDir, QLatin1String(DB_FILE_NAME));

    OutputDir =
        SpecialFolderPath(SpecialFolder::Personal) + QDir::separator() + QLatin1String(APP_TITLE);
    // Created as one folder: when the documents folder itself is missing,
    // nothing is made.
    if (!QFileInfo(OutputDir).isDir())
        QDir().mkdir(OutputDir);
}

} // namespace trv
