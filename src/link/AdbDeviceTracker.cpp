#include "link/AdbDeviceTracker.h"

#include "link/AdbFun.h"

namespace trv {

AdbDeviceTracker::AdbDeviceTracker(Paths paths, QObject* parent)
    : QObject(parent), paths_(std::move(paths)),
      reader_([this](const QList<AdbDevice>& devices) { Q_EMIT devicesListed(devices); }) {
    qRegisterMetaType<QList<trv::AdbDevice>>();
    pollTimer_.setInterval(POLL_MS);
    connect(&pollTimer_, &QTimer::timeout, this, &AdbDeviceTracker::poll);
    connect(&tracker_, &QProcess::readyReadStandardOutput, this, [this] {
        if (!reader_.feed(tracker_.readAllStandardOutput()))
            startPolling();
    });
    connect(&tracker_, &QProcess::finished, this, &AdbDeviceTracker::startPolling);
    connect(&tracker_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            startPolling();
    });
}

AdbDeviceTracker::~AdbDeviceTracker() {
    tracker_.disconnect(this);
    if (tracker_.state() != QProcess::NotRunning) {
        // Only the tracking client goes; the server it talks to stays.
        tracker_.kill();
        tracker_.waitForFinished(1000);
    }
}

void AdbDeviceTracker::start() {
    tracker_.start(paths_.adbExePath, {QStringLiteral("track-devices")});
}

void AdbDeviceTracker::startPolling() {
    if (polling_)
        return;
    polling_ = true;
    if (tracker_.state() != QProcess::NotRunning)
        tracker_.kill();
    Q_EMIT pollingStarted();
    poll();
    pollTimer_.start();
}

void AdbDeviceTracker::poll() {
    if (const auto devices = ListAdbDevices(paths_))
        Q_EMIT devicesListed(*devices);
}

} // namespace trv
