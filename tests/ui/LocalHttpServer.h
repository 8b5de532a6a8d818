/*
 * Answers HTTP requests on loopback with canned bytes and then closes the connection. A test
 * queues answers with serve, usually built by Response, hands url() to the code it exercises and
 * reads the request count afterwards. All work happens in socket signals, so the event loop must
 * run for an answer to go out.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A one-page HTTP server on loopback for the help-link tests. Each request
// gets the next queued response (the last one repeats); requests are counted.
class LocalHttpServer : public QTcpServer {
public:
    LocalHttpServer() {
        // Port 0 takes any free port, which url() then reports.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Headers may arrive in several pieces, so they are gathered until the blank
                    // line that ends them. The buffer is shared by all connections, so requests
                    // have to come one after another.
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n"))
                        return;
                    request_.clear();
                    ++requests;
                    // With A and B queued, three requests get A, B and B. With nothing queued the
                    // answer is empty and the connection just closes.
                    socket->write(responses_.size() > 1 ? responses_.takeFirst()
                                                        : responses_.value(0));
                    // Qt sends what is still waiting to be written before it closes the socket.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // Each extra header must end with its own line break, because the next one written is the
    // blank line before the body.
    static QByteArray Response(const QByteArray& status, const QByteArray& body,
                               const QByteArray& extraHeaders = {}) {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
               "\r\n" + body;
    }
    // Replaces the queue but leaves the request count running.
    void serve(QList<QByteArray> responses) { responses_ = std::move(responses); }
    QString url(const QString& path = QStringLiteral("/config.json")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    int requests = 0;

private:
    QList<QByteArray> responses_;
    QByteArray request_;
};
