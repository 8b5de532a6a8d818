#include "link/UsbConnection.h"

#include "link/AdbFun.h"
#include "link/AdbServerRelease.h"
#include "link/Client.h"
#include "link/LinkPorts.h"

#include <QDeadlineTimer>
#include <QThread>

namespace trv {
namespace {

constexpr char FORWARD_HOST[] = "127.0.0.1";
constexpr int SETTLE_POLL_MS = 10;

// Still connected once the forward has had its chance to hang up.
bool StaysConnected(const Client& client) {
    const QDeadlineTimer deadline(FORWARD_SETTLE_MS);
    while (client.Connected()) {
        if (deadline.hasExpired())
            return true;
        QThread::msleep(SETTLE_POLL_MS);
    }
    return false;
}

} // namespace

bool ConnectViaUsbForward(const Paths& paths, Client& client) {
    AdbForward(paths, USB_LOCAL_PORT);
    try {
        client.Connect(QLatin1String(FORWARD_HOST), USB_LOCAL_PORT);
    } catch (const ClientError&) {
        // The user is told by the caller that the phone was not detected.
    }
    return StaysConnected(client);
}

UsbConnectResult ConnectByUsb(const Paths& paths, Client& client) {
    KillAdbServers();
    if (!PrepareUsbDevice(paths))
        return UsbConnectResult::DeviceNotReady;
    return ConnectViaUsbForward(paths, client) ? UsbConnectResult::Detected
                                               : UsbConnectResult::NotDetected;
}

} // namespace trv
