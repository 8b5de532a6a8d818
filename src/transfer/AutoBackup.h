#pragma once

#include "app/AppPaths.h"
#include "link/PhoneWatch.h"
#include "link/UsbConnection.h"
#include "transfer/TransferFlow.h"

#include <QObject>
#include <functional>
#include <memory>

namespace trv {

class AdbDeviceTracker;
class Client;
class Store;

// The backup that runs by itself: while on, it follows the phones attached
// to the adb server already running and, each time the chosen phone comes
// ready, adds its new messages to the store at paths.dbFilePath over adb,
// without a question. One connection loads once; a phone that comes
// unauthorized or locked is told once; a phone that comes while another
// transfer runs waits for its next connection.
class AutoBackup : public QObject {
    Q_OBJECT
public:
    // True when a load may start now (nothing else runs in this process).
    using MayStart = std::function<bool()>;

    // store and client must outlive this object; a running load is
    // cancelled and waited for when it goes.
    AutoBackup(Store& store, Client& client, Paths paths, MayStart mayStart,
               QObject* parent = nullptr);
    ~AutoBackup() override;

    // Follows adb for the phone with serial; an empty serial stops.
    void follow(const QString& serial);
    bool following() const { return tracker_ != nullptr; }
    TransferFlow& transferFlow() { return flow_; }

Q_SIGNALS:
    // phone: the serial with its model, as the user knows it.
    void started(const QString& phone);
    // The load ended; its report is transferFlow().lastLoadReport().
    void finished(const QString& phone);
    void failed(const QString& phone, const QString& message);
    // The phone is listed, but not ready (state: adb's words).
    void blocked(const QString& phone, const QString& state);
    // The phone came ready while another transfer ran: not loaded this time.
    void skipped(const QString& phone);

private:
    void take(const WatchEvent& event);

    const Paths paths_;
    MayStart mayStart_;
    UsbSession session_;
    TransferFlow flow_;
    PhoneWatch watch_;
    std::unique_ptr<AdbDeviceTracker> tracker_;
    QString phone_; // the one loading now
};

} // namespace trv
