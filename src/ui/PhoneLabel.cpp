#include "ui/PhoneLabel.h"

#include "link/AdbDeviceTracker.h"
#include "link/Client.h"
#include "link/UsbConnection.h"
#include "ui/CommandState.h"

#include <algorithm>

namespace trv {

PhoneLabel::PhoneLabel(const Client& client, const UsbSession& session, CommandState& commands,
                       Paths paths, QWidget* parent)
    : QLabel(parent), client_(client), session_(session), commands_(commands),
      paths_(std::move(paths)) {
    setObjectName(QStringLiteral("PhoneLabel"));
    setVisible(false);
    timer_.setInterval(CHECK_MS);
    connect(&timer_, &QTimer::timeout, this, &PhoneLabel::refresh);
    timer_.start();
    // A transfer ends with the connection as the worker left it.
    connect(&commands, &CommandState::changed, this, &PhoneLabel::refresh);
}

PhoneLabel::~PhoneLabel() = default;

QString PhoneLabel::text(bool connected, const QString& host, const UsbSession& session,
                         bool attached) {
    // Through the companion app the phone is there while the connection
    // lasts; read directly, while adb lists it.
    if (!session.serial.isEmpty() && (session.direct ? attached : connected)) {
        // adb spells blanks in a model's name as underscores.
        const QString name =
            session.model.isEmpty() ? session.serial : QString(session.model).replace('_', ' ');
        return tr("Phone: %1, USB").arg(name);
    }
    if (connected)
        return tr("Phone: %1, Wi-Fi").arg(host);
    return {};
}

void PhoneLabel::refresh() {
    // A running transfer uses the client on its own thread: it is not
    // looked at meanwhile, and the phone counts as there.
    if (commands_.busy())
        return;
    followDirectSession();
    const QString now = text(client_.isConnected(), client_.host(), session_, attached_);
    if (now != QLabel::text())
        setText(now);
    setVisible(!now.isEmpty());
    commands_.setPhone(!now.isEmpty());
}

void PhoneLabel::followDirectSession() {
    const QString serial = session_.direct ? session_.serial : QString();
    if (serial == trackedSerial_)
        return;
    trackedSerial_ = serial;
    attached_ = true; // the Connect that made the session has just seen it
    tracker_.reset();
    if (serial.isEmpty())
        return;
    tracker_ = std::make_unique<AdbDeviceTracker>(paths_);
    connect(tracker_.get(), &AdbDeviceTracker::devicesListed, this,
            [this](const QList<AdbDevice>& devices) {
                attached_ = std::any_of(devices.begin(), devices.end(), [this](const AdbDevice& d) {
                    return d.serial == trackedSerial_ && d.state == QLatin1String("device");
                });
                refresh();
            });
    tracker_->start();
}

} // namespace trv
