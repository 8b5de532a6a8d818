#include "ui/connect/ConnectionCommands.h"

#include "link/Client.h"
#include "link/LinkMessages.h"
#include "link/RunCommand.h"
#include "link/UsbConnection.h"
#include "link/UsbMessages.h"
#include "ui/connect/BusyDialog.h"
#include "ui/connect/TConWifi.h"

namespace trv {
ConnectionCommands::ConnectionCommands(Client& client, const Paths& paths, QWidget* parent)
    : client_(client), paths_(paths), parent_(parent) {}

void ConnectionCommands::tell(const QString& message) {
    if (messenger_)
        messenger_(parent_, message);
}

UsbConnectOutcome ConnectionCommands::runUsbConnect(UsbConnectOptions options) {
    std::atomic<bool> cancel{false};
    options.cancel = &cancel;
    UsbConnectOutcome outcome;
    BusyDialog::Run(
        parent_, LinkText::tr(MSG_CONNECTING),
        [&] { outcome = ConnectByUsb(paths_, client_, options); }, &cancel);
    return outcome;
}

void ConnectionCommands::connectByUsb() {
    if (client_.isConnected())
        client_.disconnect();
    session_ = {};
    UsbConnectOutcome outcome = runUsbConnect({});
    if (outcome.result == UsbConnectResult::Cancelled)
        return; // the status bar says that nothing is connected
    if (outcome.result == UsbConnectResult::ChooseDevice) {
        const QString serial = chooseDevice_ ? chooseDevice_(parent_, outcome.choices) : QString();
        if (serial.isEmpty())
            return; // the user chose none
        outcome = runUsbConnect({serial, false, false});
        if (outcome.result == UsbConnectResult::Cancelled)
            return;
    }
    if (outcome.result == UsbConnectResult::OtherKey) {
        if (!ask_ || !ask_(parent_, ReplaceCompanionQuestion()))
            return; // the old copy stays; nothing is connected
        outcome = runUsbConnect({outcome.serial, false, false, true});
        if (outcome.result == UsbConnectResult::Cancelled)
            return;
    }
    if (outcome.result == UsbConnectResult::Detected ||
        outcome.result == UsbConnectResult::NotDetected ||
        outcome.result == UsbConnectResult::Direct)
        session_ = {outcome.serial, outcome.result == UsbConnectResult::Direct, outcome.model};
    tell(outcome.message);
}

void ConnectionCommands::connectByWifi() {
    TConWifi dialog(client_, messenger_, openFaq_, parent_);
    dialog.exec();
    if (client_.isConnected())
        session_ = {}; // the companion app answers over Wi-Fi
}

bool ConnectionCommands::reconnectByUsb() {
    bool connected = false;
    std::atomic<bool> cancel{false};
    BusyDialog::Run(
        parent_, LinkText::tr(MSG_CONNECTING),
        [&] {
            const CommandCancelScope scope(cancel);
            connected = trv::ConnectViaUsbForward(paths_, client_, session_.serial);
        },
        &cancel);
    if (cancel.load() && connected) {
        client_.disconnect();
        connected = false;
    }
    return connected;
}

} // namespace trv
