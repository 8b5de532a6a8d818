#include "transfer/AutoBackup.h"

#include "app/Error.h"
#include "link/AdbDeviceTracker.h"

namespace trv {
namespace {

QString Named(const WatchEvent& event) {
    return event.model.isEmpty() ? event.serial
                                 : QStringLiteral("%1 (%2)").arg(event.serial, event.model);
}

} // namespace

AutoBackup::AutoBackup(Store& store, Client& client, Paths paths, MayStart mayStart,
                       QObject* parent)
    : QObject(parent), paths_(paths), mayStart_(std::move(mayStart)),
      flow_(store, client, std::move(paths), {}) {
    flow_.setUsbSession(&session_);
    connect(&flow_, &TransferFlow::loadDone, this, [this] { Q_EMIT finished(phone_); });
    connect(&flow_, &TransferFlow::loadFailed, this,
            [this](const QString& message) { Q_EMIT failed(phone_, message); });
}

AutoBackup::~AutoBackup() {
    tracker_.reset();
    flow_.cancel();
    flow_.waitForWorkers();
}

void AutoBackup::follow(const QString& serial) {
    tracker_.reset();
    if (serial.isEmpty())
        return;
    watch_ = PhoneWatch(serial);
    tracker_ = std::make_unique<AdbDeviceTracker>(paths_);
    connect(tracker_.get(), &AdbDeviceTracker::devicesListed, this,
            [this](const QList<AdbDevice>& devices) {
                for (const WatchEvent& event : watch_.update(devices))
                    take(event);
            });
    tracker_->start();
}

void AutoBackup::take(const WatchEvent& event) {
    const QString phone = Named(event);
    if (event.kind == WatchEvent::Kind::Blocked) {
        Q_EMIT blocked(phone, event.state);
        return;
    }
    if (event.kind != WatchEvent::Kind::Ready)
        return;
    if (flow_.isBusy() || (mayStart_ && !mayStart_())) {
        Q_EMIT skipped(phone);
        return;
    }
    phone_ = phone;
    session_ = {event.serial, true, event.model};
    try {
        if (flow_.LoadFromPhone(paths_.dbFilePath, LoadMode::Add) == TransferFlow::Start::Started)
            Q_EMIT started(phone);
        else
            Q_EMIT skipped(phone);
    } catch (const Error& error) {
        // Another transfer holds the store, or it cannot be opened.
        Q_EMIT failed(phone, error.message());
    }
}

} // namespace trv
