#pragma once

#include <QString>

// Every folder and file path the program uses: computed once at start-up
// (InitAppPaths) and handed by value or const reference to the window, the
// transfers and the command-line tool, so no thread shares mutable paths.
namespace trv {

inline constexpr char DATA_SUBDIR[] = "TrvPhoneSync";
inline constexpr char DB_FILE_NAME[] = "TrvData.mdb";
inline constexpr char ADB_SOURCE_DIR[] = "AdbSource";
inline constexpr char APK_FILE_NAME[] = "trvCompanion.apk";
inline constexpr char TEMPLATE_FILE_NAME[] = "TrvTempltData.xml";
inline constexpr char WORK_FILE_NAME[] = "TrvTmpData.xml";

// The shell folders the program uses, keeping their Windows ids.
enum class SpecialFolder {
    AppData = 26, // per-user data: the XDG data home (~/.local/share) here
    Personal = 5, // the user's documents folder
};

// The folder's full path without a final separator; empty when unknown.
QString SpecialFolderPath(SpecialFolder folder);

struct Paths {
    QString appDir;     // the executable's folder, ending in a separator
    QString adbExePath; // "AdbSource/adb" shipped with the program, else the adb on PATH
    QString apkPath;    // "AdbSource/trvCompanion.apk" shipped with the program
    QString dataDir;    // the user's data folder + "/TrvPhoneSync", no final separator
    QString dbFilePath; // the working store, dataDir/"TrvData.mdb"
    QString outputDir;  // the documents folder + "/" + APP_TITLE

    // The template a sync fills, shipped with the program (ShippedFiles.h).
    QString templatePath() const;
    // The working file of a load or a sync, dataDir/"TrvTmpData.xml".
    QString workFilePath() const;
};

// Computes every path for this program and user and creates dataDir (with
// its parents) and outputDir (only when the documents folder exists). The
// working store is protected from every writer from then on (WriteTargetGuard.h).
// Failures to create are not reported: whoever writes there later meets them.
Paths InitAppPaths();

// The adb program: AdbSource/adb shipped with the program (beside the
// executable, or in the installed lib folder, see ShippedFiles.h) when it
// exists, otherwise the adb found on PATH (or the AdbSource path beside the
// executable when there is none, so the failure to start it names the file).
QString LocateAdb(const QString& appDir);

} // namespace trv
