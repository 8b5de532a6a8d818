#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

namespace trv {

class Client;
enum class ExchangeResult;

// What a load and a sync worker share: the receiver of their notices, the
// client they borrow while they run, the store file they open a connection
// of their own to, and the self-freeing life of a worker thread. The window
// keeps guarded references (QPointer) to them, which turn null once a
// worker has freed itself, however it ended.
class TransferWorker : public QThread {
    Q_OBJECT
public:
    // Raises or clears the shared cancel request.
    void setIsCancel(bool value);

protected:
    TransferWorker(QObject* parHandle, Client& client, QString storePath, QByteArray key);
    // Starts the thread; the object deletes itself after run() has ended.
    void startSelfFreeing();
    void PostNotify(int code, qint64 argument = 0, const QString& reason = {});
    // The reason an exchange that raised nothing still failed; empty when it
    // completed.
    static QString Shortfall(ExchangeResult result);

    Client& client_;
    const QString storePath_;
    const QByteArray key_;
    QString loadOutPath; // the working file "TrvTmpData.xml"

private:
    QObject* parHandle_; // outlives the worker: the window waits for its workers
    bool tempIsCancel = false;
};

} // namespace trv
