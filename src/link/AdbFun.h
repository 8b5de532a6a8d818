#pragma once

#include "app/AppPaths.h"

#include <QString>
#include <QStringList>

// Driving the adb tool (paths.adbExePath) for a USB connection: check the phone,
// install and start the companion app, forward a local port to it. Each
// routine that runs adb blocks for up to RunCommandWait() per run and raises
// AdbError when adb cannot be started. No state is kept between calls.
namespace trv {

// The companion app's launch target.
inline constexpr char COMPANION_COMPONENT[] =
    "com.quiltor.sync.main/com.quiltor.sync.main.MainActivity";

// RunCommand of paths.adbExePath with these arguments.
QString RunAdb(const Paths& paths, const QStringList& arguments);

// "install -r <path>": installs over an earlier copy.
QString AdbInstall(const Paths& paths, const QString& packagePath);
// Installs paths.apkPath.
QString InstallCompanionApp(const Paths& paths);
QString StartCompanionApp(const Paths& paths);

// Runs "devices" and applies DevicesOutputReady.
bool AdbDeviceReady(const Paths& paths);

// After a fresh device check, forwards local TCP port localPort to the
// companion's port on the phone. With no device ready nothing is run and the
// output is empty. The output is passed back unexamined.
QString AdbForward(const Paths& paths, int localPort);

// Device check, install, launch, stopping at the first that fails.
bool PrepareUsbDevice(const Paths& paths);

} // namespace trv
