#pragma once

#include "app/AppPaths.h"
#include "link/AdbDevices.h"

#include <QList>
#include <QString>
#include <atomic>

// Connecting to the phone over USB, through adb. Every routine blocks (adb
// runs, the connection attempt); run them off the window's thread.
namespace trv {

class Client;

// The phone the last "Connect by USB" settled on, for the commands after
// it: every later adb run addresses serial, and a direct session reads the
// messages with adb alone (no companion app, so no writing back).
struct UsbSession {
    QString serial;
    bool direct = false;
    QString model; // as adb's long listing names it ("Pixel_7"), or empty
};

// Forwards local port usbLocalPort() to the phone (after a fresh device
// check for serial, or for the one ready phone when serial is empty) and
// connects the client to 127.0.0.1 there. A failed attempt is dropped: true
// when the client is connected afterwards.
// adb accepts on the local end before it knows whether the companion is
// there, and closes the connection at once when it is not; the client is
// therefore given FORWARD_SETTLE_MS to see that close before it counts as
// connected. Raises AdbError when adb cannot be started.
bool ConnectViaUsbForward(const Paths& paths, Client& client, const QString& serial = {});

inline constexpr int FORWARD_SETTLE_MS = 500;

// True when the companion app's package lies beside the program
// (paths.apkPath).
bool CompanionPackagePresent(const Paths& paths);

struct UsbConnectOptions {
    QString serial;           // the phone to use; empty: the one ready phone
    bool forceDirect = false; // read directly even when the package is there
    bool releasePort = true;  // free adb's port first (off for a second try)
    // Remove the companion app before installing it: the user agreed to
    // replace a copy signed by another key.
    bool removeOldCompanion = false;
    // Raised by the user's Cancel: the adb run under way ends and the attempt
    // stops before its next step. Must outlive the call.
    const std::atomic<bool>* cancel = nullptr;
};

enum class UsbConnectResult {
    DeviceNotReady, // no usable phone, adb missing or failing, install or launch refused
    ChooseDevice,   // several phones are ready: choices lists them
    Detected,       // the client is connected through the forward
    NotDetected,    // the forward did not lead to the companion
    Direct,         // the phone is ready to be read directly: the package is not beside
                    // the program, or the phone refused to install or start it
    OtherKey,       // a copy signed by another key is installed: the caller may ask the
                    // user and try again with removeOldCompanion
    Cancelled,      // the user cancelled: nothing is connected
};

struct UsbConnectOutcome {
    UsbConnectResult result = UsbConnectResult::DeviceNotReady;
    QString message;          // what to tell the user, for every result
    QString serial;           // the phone used (Detected, NotDetected, Direct)
    QList<AdbDevice> choices; // ChooseDevice
    QString model;            // the phone's model where adb names it (with serial)
};

// "Connect by USB": releases adb's port, checks the phone, then either
// installs and starts the companion app and connects through the forward,
// or, when the package is absent (or forceDirect) or the phone refuses to
// install or start it, stops there in direct mode. Never raises: a missing
// adb is an outcome with its message.
UsbConnectOutcome ConnectByUsb(const Paths& paths, Client& client,
                               const UsbConnectOptions& options = {});

} // namespace trv
