#pragma once

#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// The stand-in's background server: holds adb's server port on 127.0.0.1 like adb's own
// server and keeps the port forwards, each a listener on 127.0.0.1 whose
// connections are relayed to the phone stand-in.
class AdbSimServer : public QObject {
    Q_OBJECT
public:
    explicit AdbSimServer(QObject* parent = nullptr);

    // Listens on the server port, retrying for a moment while an ended
    // server may still hold it. False when it stays taken.
    bool start();

private:
    void accept();
    void serve(QTcpSocket* socket);
    QByteArray answer(const QByteArray& request);
    QByteArray forward(const QByteArray& spec);

    QTcpServer control_;
    QHash<quint16, QTcpServer*> forwards_; // children of this object
};
