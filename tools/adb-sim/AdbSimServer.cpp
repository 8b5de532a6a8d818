#include "AdbSimServer.h"

#include "AdbSimProtocol.h"
#include "SocketRelay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

namespace {

constexpr int LISTEN_RETRY_MS = 3000;
constexpr int LISTEN_POLL_MS = 50;

QByteArray Okay() {
    return QByteArrayLiteral("OKAY");
}
QByteArray Fail(const QByteArray& reason) {
    return "FAIL" + adbsim::Frame(reason);
}

} // namespace

AdbSimServer::AdbSimServer(QObject* parent) : QObject(parent) {
    connect(&control_, &QTcpServer::newConnection, this, &AdbSimServer::accept);
}

bool AdbSimServer::start() {
    const QDeadlineTimer deadline(LISTEN_RETRY_MS);
    while (
        !control_.listen(QHostAddress(QLatin1String(adbsim::SERVER_HOST)), adbsim::ServerPort())) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(LISTEN_POLL_MS);
    }
    return true;
}

void AdbSimServer::accept() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = control_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// One request a connection, as adb's host requests are.
void AdbSimServer::serve(QTcpSocket* socket) {
    // peek leaves the bytes in the socket, so a frame that arrives in pieces is looked at again
    // from its start at the next readyRead. With a length of 12, nothing is answered before 16
    // bytes are there.
    const QByteArray buffered = socket->peek(socket->bytesAvailable());
    const int length = adbsim::FrameLength(buffered);
    if (length < 0 || buffered.size() < 4 + length)
        return;
    socket->read(4 + length);
    socket->write(answer(buffered.mid(4, length)));
    socket->disconnectFromHost();
}

QByteArray AdbSimServer::answer(const QByteArray& request) {
    if (request == "host:version")
        return Okay() + adbsim::Frame("0029");
    if (request == "host:kill") {
        // Queued, so quit runs from the event loop after serve has handed the OKAY to the socket.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return Okay();
    }
    if (request.startsWith("host:forward:"))
        return forward(request.mid(int(sizeof "host:forward:") - 1));
    return Fail("unknown host service");
}

// "tcp:L;tcp:R;phone:H:P"
QByteArray AdbSimServer::forward(const QByteArray& spec) {
    // The host part is greedy, so the last colon sets off the phone port: "phone:a:b:6000" gives
    // host "a:b" and port 6000.
    static const QRegularExpression pattern(
        QStringLiteral("^tcp:(\\d+);tcp:(\\d+);phone:(.+):(\\d+)$"));
    const auto match = pattern.match(QString::fromUtf8(spec));
    if (!match.hasMatch())
        return Fail("malformed forward request");
    const quint16 local = match.captured(1).toUShort();
    const QString phoneHost = match.captured(3);
    const quint16 phonePort = match.captured(4).toUShort();

    // Has to come before listen, since the old listener holds the port. Its relays are its
    // children and end with it. For a port not forwarded yet take gives null, and deleting null
    // does nothing.
    delete forwards_.take(local); // a new forward of the same port replaces the old
    auto* listener = new QTcpServer(this);
    if (!listener->listen(QHostAddress::LocalHost, local)) {
        const QByteArray reason = "cannot bind listener: " + listener->errorString().toUtf8();
        delete listener;
        return Fail(reason);
    }
    connect(listener, &QTcpServer::newConnection, this, [listener, phoneHost, phonePort] {
        while (QTcpSocket* socket = listener->nextPendingConnection())
            new SocketRelay(socket, phoneHost, phonePort, listener);
    });
    // Entered only once listening, so a failed bind leaves no entry for the port.
    forwards_.insert(local, listener);
    return Okay();
}
