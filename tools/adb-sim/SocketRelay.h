#pragma once

#include <QObject>
#include <QString>

class QTcpSocket;

// Carries one forwarded connection: bytes from the local client go to the
// phone and back. When the phone cannot be reached, or either side closes,
// the other side is closed too, the way adb closes a forwarded connection
// whose phone-side port refuses it. Deletes itself when done.
class SocketRelay : public QObject {
    Q_OBJECT
public:
    // Takes ownership of local.
    SocketRelay(QTcpSocket* local, const QString& phoneHost, quint16 phonePort,
                QObject* parent = nullptr);

private:
    void pass(QTcpSocket* from, QTcpSocket* to);
    void finish();
    void dropWhenClosed();

    QTcpSocket* local_;
    QTcpSocket* phone_;
    bool phoneUp_ = false;
    bool finished_ = false;
};
