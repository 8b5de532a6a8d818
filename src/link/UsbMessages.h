#pragma once

#include "link/AdbDevices.h"

#include <QString>

// The texts the USB route tells the user, one per situation, the same in
// the window's message box and on the command line's "error:" line. Looked
// up for translation in the "Link" context.
namespace trv {

// A device list that gives no usable phone (any situation but Ready).
QString DeviceCheckText(const DeviceCheck& check);
// adb is not installed where the program looks for it.
QString AdbMissingText();
// adb is there but could not be started (the system's reason).
QString AdbNotStartedText(const QString& systemText);
// adb's server did not answer: adb's own last line.
QString AdbServerFailedText(const QString& adbLastLine);
// The phone refused the companion app, or its launch failed.
QString InstallRefusedText(const QString& reason);
QString LaunchFailedText(const QString& reason);
// The phone holds the companion app signed by another key, so it refuses the
// update; and the question whether to remove that copy first.
QString OtherKeyText();
QString ReplaceCompanionQuestion();
// The phone would not remove the old copy.
QString UninstallRefusedText(const QString& reason);
// The phone is ready and will be read without the companion app.
QString DirectModeText(const QString& serial);
// A sync asked of a phone connected without the companion app.
QString DirectSyncText();

} // namespace trv
