/*
 * Relays bytes between an accepted local socket and a phone connection that it dials itself. The
 * constructor wires the signals before dialling, pass copies whatever is readable, and finish
 * shuts both sides down at the first close or error. dropWhenClosed then frees the object once
 * both sockets are unconnected, with a timer as the limit.
 */
#include "SocketRelay.h"

#include <QTcpSocket>
#include <QTimer>

namespace {
// Longest wait for unsent bytes to leave once one side has closed.
constexpr int CLOSE_GRACE_MS = 5000;
} // namespace

SocketRelay::SocketRelay(QTcpSocket* local, const QString& phoneHost, quint16 phonePort,
                         QObject* parent)
    : QObject(parent), local_(local), phone_(new QTcpSocket(this)) {
    local_->setParent(this);
    connect(phone_, &QTcpSocket::connected, this, [this] {
        phoneUp_ = true;
        pass(local_, phone_); // what the client sent while the phone was dialled
    });
    connect(local_, &QTcpSocket::readyRead, this, [this] {
        // Until the phone is connected the bytes stay in the local socket's own buffer, where the
        // connected handler picks them up.
        if (phoneUp_)
            pass(local_, phone_);
    });
    connect(phone_, &QTcpSocket::readyRead, this, [this] { pass(phone_, local_); });
    connect(local_, &QTcpSocket::disconnected, this, &SocketRelay::finish);
    connect(phone_, &QTcpSocket::disconnected, this, &SocketRelay::finish);
    connect(phone_, &QTcpSocket::errorOccurred, this, &SocketRelay::finish);
    connect(local_, &QTcpSocket::errorOccurred, this, &SocketRelay::finish);
    phone_->connectToHost(phoneHost, phonePort);
}

void SocketRelay::pass(QTcpSocket* from, QTcpSocket* to) {
    if (from->bytesAvailable() > 0)
        to->write(from->readAll());
}

void SocketRelay::finish() {
    // Four signals lead here, and the disconnects below can raise them again, so the first call
    // does the work.
    if (finished_)
        return;
    finished_ = true;
    // What is still in hand is delivered before the close.
    if (phoneUp_) {
        pass(phone_, local_);
        pass(local_, phone_);
    }
    local_->disconnectFromHost();
    phone_->disconnectFromHost();
    for (QTcpSocket* socket : {local_, phone_})
        connect(socket, &QTcpSocket::stateChanged, this, &SocketRelay::dropWhenClosed);
    QTimer::singleShot(CLOSE_GRACE_MS, this, &QObject::deleteLater);
    // Both sockets may be closed already, and then no stateChanged follows, so the states are
    // checked once by hand.
    dropWhenClosed();
}

void SocketRelay::dropWhenClosed() {
    if (local_->state() == QAbstractSocket::UnconnectedState &&
        phone_->state() == QAbstractSocket::UnconnectedState)
        deleteLater();
}
