/*
 * Carries out the user's connection commands on a client and a store owned elsewhere. The USB
 * commands run their work under a busy dialog and read the outcome, captured by reference, after
 * it returns; the Wi-Fi command leaves everything to its own dialog.
 */
#include "link/ConnectionCommands.h"

#include "link/BusyDialog.h"
#include "link/Client.h"
#include "link/LinkMessages.h"
#include "link/TConWifi.h"
#include "link/UsbConnection.h"
#include "store/Store.h"

namespace trv {
ConnectionCommands::ConnectionCommands(Client& client, Store& store, const Paths& paths,
                                       QWidget* parent)
    : client_(client), store_(store), paths_(paths), parent_(parent) {}

// Without a messenger the message is dropped.
void ConnectionCommands::tell(const char* message) {
    if (messenger_)
        messenger_(parent_, LinkText(message));
}

void ConnectionCommands::CheckDevices1Click() {
    // A load opens the store again.
    if (store_.isOpen())
        store_.close();
    if (client_.Connected())
        client_.Disconnect();
    // Preset so that the switch below has a defined value even if the work sets none.
    UsbConnectResult result = UsbConnectResult::NotDetected;
    BusyDialog::Run(parent_, LinkText(MSG_CONNECTING),
                    [&] { result = ConnectByUsb(paths_, client_); });
    switch (result) {
    case UsbConnectResult::DeviceNotReady:
        tell(MSG_USB_NOT_READY);
        break;
    case UsbConnectResult::Detected:
        tell(MSG_PHONE_DETECTED);
        break;
    case UsbConnectResult::NotDetected:
        tell(MSG_PHONE_NOT_DETECTED);
        break;
    }
}

void ConnectionCommands::C1Click() {
    TConWifi dialog(client_, messenger_, openFaq_, parent_);
    dialog.exec();
}

bool ConnectionCommands::ConnectViaUsbForward() {
    bool connected = false;
    // The trv:: is needed: the bare name would find this member function, which takes no
    // arguments.
    BusyDialog::Run(parent_, LinkText(MSG_CONNECTING),
                    [&] { connected = trv::ConnectViaUsbForward(paths_, client_); });
    return connected;
}

} // namespace trv
