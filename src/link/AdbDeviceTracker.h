#pragma once

#include "app/AppPaths.h"
#include "link/AdbDevices.h"
#include "link/TrackDevicesReader.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

namespace trv {

// Follows the phones attached to the adb server already running: through
// "adb track-devices" while it runs, else (an adb without it, or one whose
// tracking ended) by "adb devices -l" every POLL_MS. It never starts
// another server on purpose, restarts or kills one. Every list seen is
// emitted; PhoneWatch tells what it means.
class AdbDeviceTracker : public QObject {
    Q_OBJECT
public:
    static constexpr int POLL_MS = 3000;

    explicit AdbDeviceTracker(Paths paths, QObject* parent = nullptr);
    ~AdbDeviceTracker() override;

    void start();
    bool isPolling() const { return polling_; }

Q_SIGNALS:
    void devicesListed(const QList<trv::AdbDevice>& devices);
    // Tracking is not to be had; listing every POLL_MS from now on.
    void pollingStarted();

private:
    void startPolling();
    void poll();

    const Paths paths_;
    QProcess tracker_;
    TrackDevicesReader reader_;
    QTimer pollTimer_;
    bool polling_ = false;
};

} // namespace trv
