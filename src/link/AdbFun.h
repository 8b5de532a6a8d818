#pragma once

#include <QString>
#include <QStringList>

// Driving the adb tool (AdbExePath) for a USB connection: check the phone,
// install and start the companion app, forward a local port to it. Each
// routine that runs adb blocks for up to RunCommandWait() per run and raises
// AdbError when adb cannot be started. No state is kept between calls.
namespace trv {

// The companion app's launch target.
inline constexpr char COMPANION_COMPONENT[] =
    "com.quiltor.sync.main/com.quiltor.sync.main.MainActivity";

// RunCommand of AdbExePath with these arguments.
QString RunAdb(const QStringList& arguments);

// "install -r <path>": installs over an earlier copy.
QString AdbInstall(const QString& packagePath);
QString InstallCompanionApp();
QString StartCompanionApp();

// Runs "devices" and applies DevicesOutputReady.
bool AdbDeviceReady();

// After a fresh device check, forwards local TCP port localPort to the
// companion's port on the phone. With no device ready nothing is run and the
// output is empty. The output is passed back unexamined.
QString AdbForward(int localPort);

// Device check, install, launch, stopping at the first that fails.
bool PrepareUsbDevice();

} // namespace trv
