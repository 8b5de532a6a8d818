#pragma once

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
// An error starting adb leaves the handler (after the steps already done)
// for the application's exception handler.
class ConnectionCommands {
public:
    // All three must outlive this object.
    ConnectionCommands(Client& client, const Paths& paths, QWidget* parent);

    // "&Connect by USB": closes the connection, ends running adb servers,
    // prepares the phone and connects through the adb forward.
    void connectByUsb();
    // "Connect by Wifi": the Wi-Fi dialog, made for this one use.
    void connectByWifi();
    // The USB reconnection the load and sync commands use when the client is
    // not connected; true when it is connected afterwards. Shows nothing.
    bool reconnectByUsb();

    void setMessenger(LinkMessenger messenger) { messenger_ = std::move(messenger); }
    // What "How Get the IP" opens (the FAQ page); nothing until set.
    void setFaqOpener(std::function<void()> openFaq) { openFaq_ = std::move(openFaq); }

private:
    void tell(const char* message);

    Client& client_;
    const Paths& paths_;
    QWidget* parent_;
    LinkMessenger messenger_ = ShowPlainMessage;
    std::function<void()> openFaq_;
};

} // namespace trv
