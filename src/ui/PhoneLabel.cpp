#include "ui/PhoneLabel.h"

#include "link/Client.h"
#include "link/UsbConnection.h"
#include "ui/CommandState.h"

namespace trv {

PhoneLabel::PhoneLabel(const Client& client, const UsbSession& session, CommandState& commands,
                       QWidget* parent)
    : QLabel(parent), client_(client), session_(session), commands_(commands) {
    setObjectName(QStringLiteral("PhoneLabel"));
    setVisible(false);
    timer_.setInterval(CHECK_MS);
    connect(&timer_, &QTimer::timeout, this, &PhoneLabel::refresh);
    timer_.start();
    // A transfer ends with the connection as the worker left it.
    connect(&commands, &CommandState::changed, this, &PhoneLabel::refresh);
}

QString PhoneLabel::text(bool connected, const QString& host, const UsbSession& session) {
    // Through the companion app the phone is there while the connection
    // lasts; read directly, while the session does.
    if (!session.serial.isEmpty() && (session.direct || connected)) {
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
    const QString now = text(client_.isConnected(), client_.host(), session_);
    if (now != QLabel::text())
        setText(now);
    setVisible(!now.isEmpty());
    commands_.setPhone(!now.isEmpty());
}

} // namespace trv
