#pragma once

#include "app/AppPaths.h"

#include <QLabel>
#include <QTimer>
#include <memory>

namespace trv {

class AdbDeviceTracker;
class Client;
class CommandState;
struct UsbSession;

// The status bar's word on the phone: "Phone: Pixel 7, USB" once a Connect
// has reached one, "Phone: 192.168.1.20, Wi-Fi" for the companion app over
// Wi-Fi, and nothing once it has gone. It follows what the link reports:
// the client's connection (closed by a disconnect, an unplugged cable or a
// phone that left the network) and the USB session the last Connect by USB
// settled on; a phone read directly is followed in adb's device list, so
// unplugging it takes the label away (and plugging it in brings it back).
// The command state learns whether a phone is there.
class PhoneLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int CHECK_MS = 1000; // how often the connection is looked at

    // All must outlive this object.
    PhoneLabel(const Client& client, const UsbSession& session, CommandState& commands, Paths paths,
               QWidget* parent = nullptr);
    ~PhoneLabel() override;

    // The label for these facts; empty when no phone is there. connected:
    // the client's connection is open, to host; attached: a phone read
    // directly is in adb's device list.
    static QString text(bool connected, const QString& host, const UsbSession& session,
                        bool attached = true);

    // Looks again now (after a Connect).
    void refresh();

private:
    // Follows the device list while a phone is read directly.
    void followDirectSession();

    const Client& client_;
    const UsbSession& session_;
    CommandState& commands_;
    QTimer timer_;
    const Paths paths_;
    std::unique_ptr<AdbDeviceTracker> tracker_;
    QString trackedSerial_;
    bool attached_ = true;
};

} // namespace trv
