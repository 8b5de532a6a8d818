#include "ui/connect/ConnectionCommands.h"

#include "link/Client.h"
#include "link/LinkMessages.h"
#include "link/UsbConnection.h"
#include "ui/connect/BusyDialog.h"
#include "ui/connect/TConWifi.h"

namespace trv {
ConnectionCommands::ConnectionCommands(Client& client, const Paths& paths, QWidget* parent)
    : client_(client), paths_(paths), parent_(parent) {}

void ConnectionCommands::tell(const char* message) {
    if (messenger_)
        messenger_(parent_, LinkText(message));
}

void ConnectionCommands::connectByUsb() {
    if (client_.Connected())
        client_.Disconnect();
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

void ConnectionCommands::connectByWifi() {
    TConWifi dialog(client_, messenger_, openFaq_, parent_);
    dialog.exec();
}

bool ConnectionCommands::reconnectByUsb() {
    bool connected = false;
    BusyDialog::Run(parent_, LinkText(MSG_CONNECTING),
                    [&] { connected = trv::ConnectViaUsbForward(paths_, client_); });
    return connected;
}

} // namespace trv
