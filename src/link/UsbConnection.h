#pragma once

#include "app/AppPaths.h"

// Connecting the client to the companion app over USB, through adb. Every
// routine blocks (adb runs, the connection attempt) and raises AdbError when
// adb cannot be started; run them off the window's thread.
namespace trv {

class Client;

// Forwards local port USB_LOCAL_PORT to the phone (after a fresh device
// check) and connects the client to 127.0.0.1 there. A failed attempt is
// dropped: true when the client is connected afterwards.
// adb accepts on the local end before it knows whether the companion is
// there, and closes the connection at once when it is not; the client is
// therefore given FORWARD_SETTLE_MS to see that close before it counts as
// connected.
bool ConnectViaUsbForward(const Paths& paths, Client& client);

inline constexpr int FORWARD_SETTLE_MS = 500;

enum class UsbConnectResult {
    DeviceNotReady, // no phone ready, or the install or launch failed
    Detected,       // the client is connected through the forward
    NotDetected,    // the forward did not lead to the companion
};

// The adb part of "Connect by USB": ends running adb servers, prepares the
// phone (device check, install, launch) and connects through the forward.
UsbConnectResult ConnectByUsb(const Paths& paths, Client& client);

} // namespace trv
