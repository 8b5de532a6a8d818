#include "transfer/TransferFlow.h"

#include "link/AdbError.h"
#include "link/Client.h"
#include "link/UsbConnection.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/TransferLock.h"
#include "store/UDataBaseFun.h"
#include "transfer/DirectLoadWorker.h"
#include "transfer/TLoadThread.h"
#include "transfer/TSyncThread.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"
#include "transfer/TransferText.h"

#include <QFileInfo>
#include <QLockFile>
#include <QMetaMethod>
#include <QScopeGuard>
#include <utility>

namespace trv {

TransferFlow::TransferFlow(Store& store, Client& client, Paths paths, UsbConnector connectByUsb,
                           QObject* parent)
    : QObject(parent), store_(store), client_(client), paths_(std::move(paths)),
      connectByUsb_(std::move(connectByUsb)) {
    qRegisterMetaType<trv::LoadReport>();
}

TransferFlow::~TransferFlow() {
    cancel();
    waitForWorkers();
}

QString TransferFlow::noPhoneText() {
    return TransferText::tr("Phone is not connected or USB mass storage mode is not enabled.");
}

QString TransferFlow::mmsStayText(qint64 mmsCount) {
    return TransferText::tr("%n MMS stay on this computer: only SMS are written to the phone.",
                            nullptr, int(qMin<qint64>(mmsCount, INT_MAX)));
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

bool TransferFlow::ensureConnected() {
    if (client_.isConnected())
        return true;
    try {
        if (connectByUsb_)
            connectByUsb_();
    } catch (const AdbError&) {
        return false; // no phone: the caller says so
    } catch (const ClientError&) {
        return false;
    }
    return client_.isConnected();
}

TransferFlow::Start TransferFlow::LoadFromPhone(const QString& storePath, LoadMode mode) {
    if (busy_)
        return Start::Busy;
    storeLock_ = LockStoreForTransfer(storePath);
    auto unlock = qScopeGuard([this] { storeLock_.reset(); });
    // A store is made only by a load that succeeds: one this load makes goes
    // again if the load ends any other way.
    newStore_ = QFileInfo::exists(storePath) ? QString() : storePath;
    // The window keeps its working store open: a load into it uses it as it
    // is, without the second key derivation and checks of a fresh open.
    const bool openAlready = store_.isOpen() && store_.role() == Store::Role::Working &&
                             QFileInfo(store_.filePath()).canonicalFilePath() ==
                                 QFileInfo(storePath).canonicalFilePath();
    if (!openAlready)
        OpenWorkingDatabase(store_, storePath);
    if (!store_.isOpen())
        return Start::StoreClosed;
    // Refused before the phone is asked for anything.
    if (store_.connection().readOnly())
        throw StoreError(Connection::ReadOnlyText(storePath));
    // A phone read directly over adb needs no connection of the client.
    const bool direct = usbSession_ && usbSession_->direct;
    if (!direct && !ensureConnected()) {
        dropNewStore();
        return Start::NoPhone;
    }
    // Nobody to ask: an Add, which loses nothing.
    if (mode == LoadMode::Ask &&
        !isSignalConnected(QMetaMethod::fromSignal(&TransferFlow::loadStaged)))
        mode = LoadMode::Add;
    lastReport_ = {};
    // The load holds the store's write lock from its start to its end; the
    // index build waits meanwhile and goes on from where it got to after.
    store_.searchIndexBuilder().stop();
    setBusy(true);
    unlock.dismiss();
    // The key the store is open with: the worker's connection and
    // snapshot need no second derivation of the password.
    const QByteArray key = store_.connectionKey();
    if (direct)
        LoadThreadRef = std::make_unique<DirectLoadWorker>(this, client_, usbSession_->serial,
                                                           store_.filePath(), key, paths_, mode);
    else
        LoadThreadRef =
            std::make_unique<TLoadThread>(this, client_, store_.filePath(), key, paths_, mode);
    return Start::Started;
}

TransferFlow::Start TransferFlow::SyncToPhone() {
    if (busy_)
        return Start::Busy;
    if (!store_.isOpen())
        return Start::StoreClosed;
    if (usbSession_ && usbSession_->direct)
        return Start::NeedsCompanion;
    storeLock_ = LockStoreForTransfer(store_.filePath());
    auto unlock = qScopeGuard([this] { storeLock_.reset(); });
    if (!ensureConnected())
        return Start::NoPhone;
    setBusy(true);
    unlock.dismiss();
    SyncThreadRef =
        std::make_unique<TSyncThread>(this, client_, store_.filePath(), store_.key(), paths_);
    return Start::Started;
}

void TransferFlow::answerStagedLoad(LoadChoice choice) {
    if (LoadThreadRef)
        LoadThreadRef->answer(choice);
}

void TransferFlow::cancel() {
    if (LoadThreadRef)
        LoadThreadRef->cancelLoad();
    if (SyncThreadRef)
        SyncThreadRef->setIsCancel(true);
}

void TransferFlow::waitForWorkers() {
    LoadThreadRef.reset(); // each joins its thread first
    SyncThreadRef.reset();
    storeLock_.reset();
}

void TransferFlow::dropNewStore() {
    if (newStore_.isEmpty())
        return;
    store_.close();
    RemoveStoreFiles(std::exchange(newStore_, QString()));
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
    case NOTIFY_LOAD_STAGED:
        lastReport_ = LoadThreadRef->report();
        Q_EMIT loadStaged(lastReport_);
        break;
    case NOTIFY_LOAD_DONE:
        lastReport_ = LoadThreadRef->report();
        LoadThreadRef.reset(); // its last notice: the thread is at its end
        newStore_.clear();
        storeLock_.reset(); // after the worker and any store it made are gone
        setBusy(false);
        // The load left the search index to be built now, after its commit.
        store_.buildSearchIndex();
        Q_EMIT loadDone();
        break;
    case NOTIFY_SYNC_DONE:
        SyncThreadRef.reset();
        storeLock_.reset();
        setBusy(false);
        Q_EMIT syncDone();
        break;
    case NOTIFY_LOAD_FAILED:
        LoadThreadRef.reset();
        dropNewStore();
        store_.buildSearchIndex(); // stopped for the load
        storeLock_.reset();
        setBusy(false);
        Q_EMIT loadFailed(TransferText::tr("Loading from the phone failed: %1").arg(reason) +
                          QLatin1Char(' ') + LoadReport::nothingLoadedText());
        break;
    case NOTIFY_SYNC_FAILED:
        SyncThreadRef.reset();
        storeLock_.reset();
        setBusy(false);
        Q_EMIT syncFailed(TransferText::tr("Synchronization failed: %1").arg(reason));
        break;
    default:
        break;
    }
}

} // namespace trv
