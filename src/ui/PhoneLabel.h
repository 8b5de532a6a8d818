#pragma once

#include <QLabel>
#include <QTimer>

namespace trv {

class Client;
class CommandState;
struct UsbSession;

// The status bar's word on the phone: "Phone: Pixel 7, USB" once a Connect
// has reached one, "Phone: 192.168.1.20, Wi-Fi" for the companion app over
// Wi-Fi, and nothing once it has gone. It follows what the link reports:
// the client's connection (closed by a disconnect, an unplugged cable or a
// phone that left the network) and the USB session the last Connect by USB
// settled on. The command state learns whether a phone is there.
class PhoneLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int CHECK_MS = 1000; // how often the connection is looked at

    // All must outlive this object.
    PhoneLabel(const Client& client, const UsbSession& session, CommandState& commands,
               QWidget* parent = nullptr);

    // The label for these facts; empty when no phone is there. connected:
    // the client's connection is open, to host.
    static QString text(bool connected, const QString& host, const UsbSession& session);

    // Looks again now (after a Connect).
    void refresh();

private:
    const Client& client_;
    const UsbSession& session_;
    CommandState& commands_;
    QTimer timer_;
};

} // namespace trv
