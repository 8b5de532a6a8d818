#pragma once

#include "app/AppPaths.h"
#include "link/AdbDevices.h"
#include "link/RunCommand.h"

#include <QString>
#include <QStringList>
#include <optional>

// Driving the adb tool (paths.adbExePath) for a USB connection: check the phone,
// install and start the companion app, forward a local port to it. Every
// run is judged by its exit status and by adb's failure words; each routine
// raises AdbError when adb cannot be started. serial, when not empty, is
// passed as "-s SERIAL" so the run addresses that phone alone.
namespace trv {

// The companion app's launch target.
inline constexpr char COMPANION_COMPONENT[] =
    "com.quiltor.sync.main/com.quiltor.sync.main.MainActivity";

inline constexpr char COMPANION_PACKAGE[] = "com.quiltor.sync.main";

// "-s SERIAL" (when serial is not empty) followed by arguments.
QStringList AdbArguments(const QString& serial, const QStringList& arguments);

// RunCommand of paths.adbExePath with these arguments.
QString RunAdb(const Paths& paths, const QStringList& arguments);
CommandResult RunAdbFor(const Paths& paths, const QString& serial, const QStringList& arguments,
                        int waitMs = RunCommandWait());

// How an adb run went: ok, or the reason in adb's own words.
struct AdbVerdict {
    bool ok = false;
    QString reason;
};

// A run failed when it did not finish in time, ended with a non-zero status
// or by a signal, or printed "Failure [" or "failed to" (an install that
// fails on the phone may still end with status 0). The reason is adb's
// "Failure [...]" text, else its last line.
AdbVerdict JudgeAdbRun(const CommandResult& run);

// The outcome of "devices -l" for the phone wanted (any single ready one
// when wantedSerial is empty). serverFailure is set instead when adb's
// server could not be reached: adb's own last line.
struct AdbDeviceStatus {
    DeviceCheck check;
    QString serverFailure;
};
AdbDeviceStatus CheckAdbDevices(const Paths& paths, const QString& wantedSerial = {});

// The devices "devices -l" lists through the running server; nothing when
// adb could not list them.
std::optional<QList<AdbDevice>> ListAdbDevices(const Paths& paths);

// "install -r <paths.apkPath>" and the launch, each waiting
// SLOW_COMMAND_WAIT_MS (the phone may ask its user first).
AdbVerdict InstallCompanionApp(const Paths& paths, const QString& serial);
AdbVerdict StartCompanionApp(const Paths& paths, const QString& serial);
// "uninstall com.quiltor.sync.main": the app goes, the phone's messages stay.
AdbVerdict UninstallCompanionApp(const Paths& paths, const QString& serial);

// Forwards local TCP port localPort to the companion's port on the phone.
AdbVerdict AdbForward(const Paths& paths, const QString& serial, int localPort);

} // namespace trv
