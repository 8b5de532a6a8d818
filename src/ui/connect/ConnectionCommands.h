#pragma once

#include "link/UsbConnection.h"
#include "ui/connect/LinkMessenger.h"

#include <functional>

class QWidget;

namespace trv {

class Client;
struct Paths;

// The two commands of the Connect menu, kept out of the window: the window
// owns one of these next to its client and calls a handler from each menu
// item. The adb runs and the connection attempts run on a thread
// of their own under a modal busy indicator, so the window keeps painting.
// Every outcome, a missing adb included, is told through the messenger.
class ConnectionCommands {
public:
    // All three must outlive this object.
    ConnectionCommands(Client& client, const Paths& paths, QWidget* parent);

    // "&Connect by USB": closes the connection (the window closes its store
    // first), frees adb's port, checks the phone (asking which one when several are ready), then
    // connects through the companion app (asking before it replaces a copy
    // signed by another key), or settles on reading the phone directly when
    // the companion package is not beside the program or the phone refuses it.
    void connectByUsb();
    // "Connect by Wifi": the Wi-Fi dialog, made for this one use.
    void connectByWifi();
    // The USB reconnection the load and sync commands use when the client is
    // not connected; true when it is connected afterwards. Shows nothing.
    bool reconnectByUsb();

    void setMessenger(LinkMessenger messenger) { messenger_ = std::move(messenger); }
    // Asks before a copy of the companion app signed by another key is removed.
    void setQuestioner(LinkQuestion ask) { ask_ = std::move(ask); }
    // Asks the user which of several ready phones to use: its serial, or
    // empty when the user chose none.
    using DeviceChooser = std::function<QString(QWidget* parent, const QList<AdbDevice>& choices)>;
    void setDeviceChooser(DeviceChooser choose) { chooseDevice_ = std::move(choose); }
    // The phone the last "Connect by USB" settled on (empty before one).
    const UsbSession& usbSession() const { return session_; }
    // What "How Get the IP" opens (the FAQ page); nothing until set.
    void setFaqOpener(std::function<void()> openFaq) { openFaq_ = std::move(openFaq); }

private:
    void tell(const QString& message);
    // Under the busy box, whose Cancel stops the attempt.
    UsbConnectOutcome runUsbConnect(UsbConnectOptions options);

    Client& client_;
    const Paths& paths_;
    QWidget* parent_;
    LinkMessenger messenger_ = ShowPlainMessage;
    LinkQuestion ask_ = AskYesNo;
    std::function<void()> openFaq_;
    DeviceChooser chooseDevice_;
    UsbSession session_;
};

} // namespace trv
