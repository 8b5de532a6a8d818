#include "transfer/TransferFlow.h"

#include "link/Client.h"
#include "store/Store.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/UDataBaseFun.h"
#include "transfer/TLoadThread.h"
#include "transfer/TSyncThread.h"
#include "transfer/TransferNotify.h"

namespace trv {

TransferFlow::TransferFlow(Store& store, Client& client, Paths paths, UsbConnector connectByUsb,
                           QObject* parent)
    : QObject(parent), store_(store), client_(client), paths_(std::move(paths)),
      connectByUsb_(std::move(connectByUsb)) {}

TransferFlow::~TransferFlow() {
    cancel();
    waitForWorkers();
}

QString TransferFlow::NoPhoneText() {
    return tr("Phone is not connected or USB mass storage mode is not enabled.");
}

bool TransferFlow::isBusy() const {
    return busy_;
}

void TransferFlow::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged(busy);
}

bool TransferFlow::EnsureConnected() {
    if (client_.Connected())
        return true;
    try {
        if (connectByUsb_)
            connectByUsb_();
    } catch (const std::exception&) {
        return false;
    }
    return client_.Connected();
}

TransferFlow::Start TransferFlow::LoadFromPhone(const QString& storePath) {
    if (busy_)
        return Start::Busy;
    OpenWorkingDatabase(store_, storePath);
    if (!store_.isOpen())
        return Start::StoreClosed;
    if (!EnsureConnected())
        return Start::NoPhone;
    // The load replaces every message: keep what is there now, so "Undo
    // Last Load" can put it back. No copy, no load.
    SnapshotBeforeReplace(store_.connection(), StoreSnapshots::Beside(storePath), store_.key());
    setBusy(true);
    LoadThreadRef = new TLoadThread(this, client_, store_.filePath(), store_.key(), paths_);
    return Start::Started;
}

TransferFlow::Start TransferFlow::SyncToPhone() {
    if (busy_)
        return Start::Busy;
    if (!store_.isOpen())
        return Start::StoreClosed;
    if (!EnsureConnected())
        return Start::NoPhone;
    setBusy(true);
    SyncThreadRef = new TSyncThread(this, client_, store_.filePath(), store_.key(), paths_);
    return Start::Started;
}

void TransferFlow::cancel() {
    if (LoadThreadRef)
        LoadThreadRef->setIsCancel(true);
    if (SyncThreadRef)
        SyncThreadRef->setIsCancel(true);
}

void TransferFlow::waitForWorkers() {
    if (LoadThreadRef)
        LoadThreadRef->wait();
    if (SyncThreadRef)
        SyncThreadRef->wait();
}

bool TransferFlow::event(QEvent* event) {
    if (event->type() != WM_TRANSFER_NOTIFY)
        return QObject::event(event);
    const auto* notice = static_cast<TransferNotifyEvent*>(event);
    WMTransferNotify(notice->code(), notice->argument(), notice->reason());
    return true;
}

void TransferFlow::WMTransferNotify(int code, qint64 argument, const QString& reason) {
    switch (code) {
    case NOTIFY_PROGRESS:
        Q_EMIT progress(int(argument));
        break;
    case NOTIFY_LOAD_DONE:
        setBusy(false);
        Q_EMIT loadDone();
        break;
    case NOTIFY_SYNC_DONE:
        setBusy(false);
        Q_EMIT syncDone();
        break;
    case NOTIFY_LOAD_FAILED:
        setBusy(false);
        Q_EMIT loadFailed(tr("Loading from the phone failed: %1").arg(reason));
        break;
    case NOTIFY_SYNC_FAILED:
        setBusy(false);
        Q_EMIT syncFailed(tr("Synchronization failed: %1").arg(reason));
        break;
    default:
        break;
    }
}

} // namespace trv
