#include "AdbSimProtocol.h"

#include "link/LinkPorts.h"

#include <QTcpSocket>

namespace adbsim {
namespace {

bool ReadExactly(QTcpSocket& socket, qint64 count, QByteArray& out) {
    // The timeout covers each wait for more data, not the whole read.
    while (socket.bytesAvailable() < count)
        if (!socket.waitForReadyRead(REQUEST_TIMEOUT_MS))
            return false;
    out = socket.read(count);
    return true;
}

} // namespace

quint16 ServerPort() {
    return trv::adbServerPort();
}

QByteArray Frame(const QByteArray& text) {
    // "host:kill" has 9 bytes and becomes "0009host:kill".
    return QByteArray::number(text.size(), 16).rightJustified(4, '0') + text;
}

int FrameLength(const QByteArray& buffer) {
    if (buffer.size() < 4)
        return -1;
    bool ok = false;
    const int length = buffer.left(4).toInt(&ok, 16);
    return ok ? length : -1;
}

bool Request(const QByteArray& text, QString* failure) {
    QTcpSocket socket;
    socket.connectToHost(QLatin1String(SERVER_HOST), ServerPort());
    QByteArray status;
    QByteArray reason;
    if (!socket.waitForConnected(REQUEST_TIMEOUT_MS) || socket.write(Frame(text)) < 0 ||
        !socket.waitForBytesWritten(REQUEST_TIMEOUT_MS) || !ReadExactly(socket, 4, status)) {
        if (failure)
            *failure = socket.errorString();
        return false;
    }
    if (status == "OKAY")
        return true;
    if (failure) {
        QByteArray length;
        const bool told = ReadExactly(socket, 4, length) && FrameLength(length) >= 0 &&
                          ReadExactly(socket, FrameLength(length), reason);
        *failure = told ? QString::fromUtf8(reason) : QStringLiteral("protocol fault");
    }
    return false;
}

} // namespace adbsim
