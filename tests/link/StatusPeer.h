#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <future>
#include <thread>

// A minimal companion on its own thread: accepts connections one after the
// other on 127.0.0.1 (an ephemeral port unless one is given) and answers
// "GetStatue" with "OK" until the connection closes.
class StatusPeer {
public:
    explicit StatusPeer(quint16 port = 0) {
        std::promise<quint16> ready;
        auto bound = ready.get_future();
        thread_ = std::thread([this, port, &ready] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, port);
            ready.set_value(server.serverPort());
            while (!stop_) {
                if (!server.waitForNewConnection(POLL_MS))
                    continue;
                std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
                ++accepted_;
                serve(*socket);
            }
        });
        port_ = bound.get();
    }
    ~StatusPeer() {
        stop_ = true;
        thread_.join();
    }

    quint16 port() const { return port_; } // 0 when the port was taken
    int accepted() const { return accepted_; }

private:
    static constexpr int POLL_MS = 50;

    void serve(QTcpSocket& socket) {
        while (!stop_ && socket.state() == QAbstractSocket::ConnectedState) {
            if (!socket.canReadLine() && !socket.waitForReadyRead(POLL_MS))
                continue;
            while (socket.canReadLine())
                if (socket.readLine().trimmed() == "GetStatue")
                    socket.write("OK\r\n");
            socket.flush();
        }
    }

    std::thread thread_;
    quint16 port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<int> accepted_ = 0;
};
