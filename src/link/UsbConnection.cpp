#include "link/UsbConnection.h"

#include "link/AdbError.h"
#include "link/AdbFun.h"
#include "link/AdbServerRelease.h"
#include "link/Client.h"
#include "link/LinkMessages.h"
#include "link/LinkPorts.h"
#include "link/RunCommand.h"
#include "link/UsbMessages.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <cerrno>

namespace trv {
namespace {

constexpr char FORWARD_HOST[] = "127.0.0.1";
constexpr int SETTLE_POLL_MS = 10;
// adb's word for an update signed by another key than the installed copy.
constexpr char INSTALL_OTHER_KEY[] = "INSTALL_FAILED_UPDATE_INCOMPATIBLE";

// Still connected once the forward has had its chance to hang up.
bool StaysConnected(const Client& client) {
    const QDeadlineTimer deadline(FORWARD_SETTLE_MS);
    while (client.isConnected()) {
        if (deadline.hasExpired())
            return true;
        QThread::msleep(SETTLE_POLL_MS);
    }
    return false;
}

UsbConnectOutcome NotReady(const QString& message) {
    return {UsbConnectResult::DeviceNotReady, message, {}, {}, {}};
}

UsbConnectOutcome Cancelled() {
    return {UsbConnectResult::Cancelled, LinkText::tr("Connecting was cancelled."), {}, {}, {}};
}

bool IsCancelled(const UsbConnectOptions& options) {
    return options.cancel && options.cancel->load();
}

// model: the ready phone's, once the device check found one.
UsbConnectOutcome Connect(const Paths& paths, Client& client, const UsbConnectOptions& options,
                          QString& model) {
    if (options.releasePort)
        ReleaseAdbPort(paths);
    if (IsCancelled(options))
        return Cancelled();
    const AdbDeviceStatus status = CheckAdbDevices(paths, options.serial);
    if (IsCancelled(options))
        return Cancelled();
    if (!status.serverFailure.isEmpty())
        return NotReady(AdbServerFailedText(status.serverFailure));
    const DeviceCheck& check = status.check;
    if (check.situation == DeviceSituation::SeveralReady)
        return {UsbConnectResult::ChooseDevice, DeviceCheckText(check), {}, check.choices, {}};
    if (check.situation != DeviceSituation::Ready)
        return NotReady(DeviceCheckText(check));
    const QString serial = check.serial;
    model = check.model;
    if (options.forceDirect || !CompanionPackagePresent(paths))
        return {UsbConnectResult::Direct, DirectModeText(serial), serial, {}, {}};
    const UsbConnectOutcome direct{
        UsbConnectResult::Direct, DirectModeText(serial), serial, {}, {}};
    if (options.removeOldCompanion) {
        if (const AdbVerdict removal = UninstallCompanionApp(paths, serial); !removal.ok)
            return NotReady(UninstallRefusedText(removal.reason));
    }
    const AdbVerdict install = InstallCompanionApp(paths, serial);
    if (IsCancelled(options))
        return Cancelled();
    if (!install.ok) {
        if (install.reason.contains(QLatin1String(INSTALL_OTHER_KEY)))
            return {UsbConnectResult::OtherKey, OtherKeyText(), serial, {}, {}};
        // The phone can still be read without the app.
        return {UsbConnectResult::Direct,
                InstallRefusedText(install.reason) + QLatin1Char('\n') + direct.message,
                serial,
                {},
                {}};
    }
    const AdbVerdict launch = StartCompanionApp(paths, serial);
    if (IsCancelled(options))
        return Cancelled();
    if (!launch.ok)
        return {UsbConnectResult::Direct,
                LaunchFailedText(launch.reason) + QLatin1Char('\n') + direct.message,
                serial,
                {},
                {}};
    if (ConnectViaUsbForward(paths, client, serial))
        return {UsbConnectResult::Detected, LinkText::tr(MSG_PHONE_DETECTED), serial, {}, {}};
    return {UsbConnectResult::NotDetected, LinkText::tr(MSG_PHONE_NOT_DETECTED), serial, {}, {}};
}

} // namespace

bool ConnectViaUsbForward(const Paths& paths, Client& client, const QString& serial) {
    if (CheckAdbDevices(paths, serial).check.situation != DeviceSituation::Ready)
        return false;
    const quint16 localPort = usbLocalPort();
    AdbForward(paths, serial, localPort); // a refused forward shows in the attempt
    try {
        client.connectTo(QLatin1String(FORWARD_HOST), localPort);
    } catch (const ClientError&) {
        // The user is told by the caller that the phone was not detected.
    }
    return StaysConnected(client);
}

bool CompanionPackagePresent(const Paths& paths) {
    return QFileInfo(paths.apkPath).isFile();
}

UsbConnectOutcome ConnectByUsb(const Paths& paths, Client& client,
                               const UsbConnectOptions& options) {
    static const std::atomic<bool> never{false};
    const CommandCancelScope scope(options.cancel ? *options.cancel : never);
    try {
        QString model;
        UsbConnectOutcome outcome = Connect(paths, client, options, model);
        if (!outcome.serial.isEmpty())
            outcome.model = model;
        if (outcome.result != UsbConnectResult::Cancelled && IsCancelled(options)) {
            client.disconnect();
            return Cancelled();
        }
        return outcome;
    } catch (const AdbError& error) {
        if (error.systemCode() == ENOENT)
            return NotReady(AdbMissingText());
        return NotReady(AdbNotStartedText(error.message()));
    }
}

} // namespace trv
