#pragma once

#include "app/AppPaths.h"
#include "import/StagedLoad.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace trv {

class Client;
class Store;
class StagedLoadWorker;
struct UsbSession;
class TSyncThread;

// "Load From Phone" and "Sync to Phone" from the command to the last notice,
// for the window and the command-line tool alike. It receives the workers'
// WM_TRANSFER_NOTIFY events and turns them into signals. One transfer runs
// at a time, and one at a time on a store across processes: a transfer holds
// the store's lock file ("<store>.transfer-lock") from its start to its last
// notice, and a second one is refused with a clear message meanwhile.
class TransferFlow : public QObject {
    Q_OBJECT
public:
    // Connects the client over USB; raises or leaves it unconnected on failure.
    using UsbConnector = std::function<void()>;

    // NeedsCompanion: a sync asked of a phone connected without the app.
    enum class Start { Started, StoreClosed, NoPhone, Busy, NeedsCompanion };

    TransferFlow(Store& store, Client& client, Paths paths, UsbConnector connectByUsb,
                 QObject* parent = nullptr);
    // Cancels a running worker and waits for it: it borrows the client.
    ~TransferFlow() override;

    // Opens (creating when missing) the store file at storePath, unless it
    // is the working store open already, and starts a load into it: the phone's messages are
    // staged, then added or put in place of the stored ones as mode says (see StagedLoadWorker). In
    // LoadMode::Ask, when an Add would keep messages the phone lacks,
    // loadStaged() is emitted and the load waits for answerStagedLoad();
    // with nothing connected to loadStaged() it adds. Before the store
    // changes, a snapshot of what it held is taken (StoreSnapshots beside
    // storePath); no snapshot, no load. A store that cannot be opened, or
    // only read-only, raises StoreError. A store file the load made is
    // removed again unless the load succeeds.
    Start LoadFromPhone(const QString& storePath, LoadMode mode = LoadMode::Ask);
    // The choice after loadStaged(); Cancel ends the load with nothing written.
    void answerStagedLoad(LoadChoice choice);
    // What the last load did (after loadDone()), or what the Add asked
    // about would do (after loadStaged()).
    const LoadReport& lastLoadReport() const { return lastReport_; }
    // Starts a sync of the open store.
    Start SyncToPhone();

    // The phone "Connect by USB" settled on; while it is a direct session a
    // load reads the phone over adb and a sync is refused. Null (or not
    // direct): the companion app over the client. Must outlive the flow.
    void setUsbSession(const UsbSession* session) { usbSession_ = session; }

    bool isBusy() const;
    // Raises the cancel request of the running transfer.
    void cancel();
    // Blocks until the running worker's thread has ended and is joined (for
    // shutdown and tests).
    void waitForWorkers();

    // Shown when no phone can be reached.
    static QString noPhoneText();
    // Said with a sync when the store keeps MMS, which the phone is not sent.
    static QString mmsStayText(qint64 mmsCount);

Q_SIGNALS:
    void busyChanged(bool busy);
    void progress(int percent);
    void loadDone();
    // report: what an Add would do; its question() is the one to ask.
    void loadStaged(const trv::LoadReport& report);
    void syncDone();
    void loadFailed(const QString& message);
    void syncFailed(const QString& message);

protected:
    bool event(QEvent* event) override;

private:
    bool ensureConnected();
    // Closes and removes the store this load made, if it made one.
    void dropNewStore();
    void WMTransferNotify(int code, qint64 argument, const QString& reason);
    void setBusy(bool busy);

    Store& store_;
    Client& client_;
    const Paths paths_;
    UsbConnector connectByUsb_;
    // Set while a worker runs; joined and freed when its last notice has
    // come, or when the flow waits for it. A load is a TLoadThread or, for
    // a phone read directly, a DirectLoadWorker.
    std::unique_ptr<StagedLoadWorker> LoadThreadRef;
    std::unique_ptr<TSyncThread> SyncThreadRef;
    bool busy_ = false;
    LoadReport lastReport_;
    const UsbSession* usbSession_ = nullptr;
    QString newStore_;                     // the store file the running load made, if it made one
    std::unique_ptr<QLockFile> storeLock_; // held from start to last notice
};

} // namespace trv
