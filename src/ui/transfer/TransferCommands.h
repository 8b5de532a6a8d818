#pragma once

#include <QObject>
#include <memory>

namespace trv {

class ConnectionCommands;
class ImportFlow;
class PhoneLabel;
class TMainFrm;
class TransferFlow;
class TransferStatus;
struct ImportReport;
struct LoadReport;

// The commands that bring messages in or send them out: the two Connect
// items, Load From Phone, Import Messages, Import Contacts and Sync to
// Phone, with their outcomes. A load, a sync and an import share the status
// strip with its Cancel button and the one-at-a-time rule (CommandState's
// busy state).
class TransferCommands : public QObject {
    Q_OBJECT
public:
    // The window (and the client it owns) must outlive this object.
    explicit TransferCommands(TMainFrm& window);
    // A running transfer is cancelled and waited for: it borrows the client.
    ~TransferCommands() override;

    TransferFlow& transferFlow() { return *flow_; }
    ImportFlow& importFlow() { return *import_; }
    TransferStatus* transferStatus() const { return strip_; }
    ConnectionCommands& connectionCommands() { return *connection_; }

    // Another flow's transfer on the strip, in the busy state and under the
    // strip's Cancel button.
    void followOnStrip(TransferFlow& flow);

public Q_SLOTS:
    void C1Click();
    void CheckDevices1Click();
    void LoadBtnClick();
    void importMessages();
    void importContacts();
    void syncToPhone();

private:
    // The strip shows the flow's progress, its Cancel button cancels it, and
    // the commands follow its busy state.
    template <typename Flow> void showOnStrip(Flow& flow);
    void busyChanged(bool busy);
    void loadDone();
    void askAfterDownload(const LoadReport& report);
    void loadFailed(const QString& text);
    void importDone(const ImportReport& report);

    TMainFrm& window_;
    TransferStatus* strip_;       // child of the status bar
    PhoneLabel* phone_ = nullptr; // child of the status bar
    // Declared in this order so they go in reverse: the flows (which wait
    // for a running worker) before the connection commands.
    std::unique_ptr<ConnectionCommands> connection_;
    std::unique_ptr<TransferFlow> flow_;
    std::unique_ptr<ImportFlow> import_;
    bool declined_ = false; // the user cancelled the load at its question
};

} // namespace trv
