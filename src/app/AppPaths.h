#pragma once

#include <QString>

// Every folder and file path the program uses. InitAppPaths writes them once
// on the user-interface thread before any other thread starts; afterwards
// they are only read, from any thread, without a lock.
namespace trv {

extern QString AppDir;     // the executable's folder, ending in a separator
extern QString AdbExePath; // AppDir + "AdbSource/adb", else the adb on PATH
extern QString ApkPath;    // AppDir + "AdbSource/trvCompanion.apk"
extern QString DataDir;    // the user's data folder + "/TrvPhoneSync", no final separator
extern QString DbFilePath; // the working store, DataDir/"TrvData.mdb"
extern QString OutputDir;  // the documents folder + "/" + APP_TITLE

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

// Computes every path above and creates DataDir (with its parents) and
// OutputDir (only when the documents folder exists). Failures to create are
// not reported: whoever writes there later meets them.
void InitAppPaths();

// The adb program: AdbSource/adb beside the executable when it exists,
// otherwise the adb found on PATH (or the AdbSource path when there is none,
// so the failure to start it names the missing file).
QString LocateAdb(const QString& appDir);

} // namespace trv
