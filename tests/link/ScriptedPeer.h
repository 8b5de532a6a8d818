#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

// A loopback peer on its own thread: it accepts one connection on an
// ephemeral port and runs a script against it with Qt's blocking socket calls.
class ScriptedPeer {
public:
    using Script = std::function<void(QTcpSocket&)>;

    explicit ScriptedPeer(Script script) {
        std::promise<quint16> ready;
        auto port = ready.get_future();
        thread_ = std::thread([this, script = std::move(script), &ready] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            ready.set_value(server.serverPort());
            if (!server.waitForNewConnection(10000))
                return;
            QTcpSocket* socket = server.nextPendingConnection();
            script(*socket);
            socket->flush();
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(2000)) {
            }
            if (keepOpen_)
                socket->waitForDisconnected(10000);
            socket->close();
        });
        port_ = port.get();
    }
    ~ScriptedPeer() { thread_.join(); }

    quint16 port() const { return port_; }
    // Keep the connection open until the client closes it.
    void keepOpen() { keepOpen_ = true; }

    // Reads until count bytes have arrived (or the client goes away).
    static QByteArray Receive(QTcpSocket& socket, qint64 count) {
        QByteArray got;
        while (got.size() < count && (socket.bytesAvailable() || socket.waitForReadyRead(5000)))
            got += socket.read(count - got.size());
        return got;
    }

private:
    std::thread thread_;
    quint16 port_ = 0;
    std::atomic<bool> keepOpen_ = false;
};
