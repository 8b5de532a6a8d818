#pragma once

#include "app/AppPaths.h"
#include "transfer/CancelToken.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

namespace trv {

class Client;
enum class ExchangeResult;

// What a load and a sync worker share: the receiver of their notices, the
// client they borrow while they run, the store file they open a connection
// of their own to, the program's paths, their own cancel request, and the
// self-freeing life of a worker thread. The window keeps guarded references
// (QPointer) to them, which turn null once a worker has freed itself,
// however it ended.
class TransferWorker : public QThread {
    Q_OBJECT
public:
    // Raises or clears this worker's cancel request.
    void setIsCancel(bool value);

protected:
    // failedNotice: the notice posted, with the reason, when Execute raises.
    TransferWorker(QObject* receiver, Client& client, QString storePath, QByteArray key,
                   Paths paths, int failedNotice);
    // Starts the thread; the object deletes itself after run() has ended.
    void startSelfFreeing();
    void PostNotify(int code, qint64 argument = 0, const QString& reason = {});
    // The reason an exchange that raised nothing still failed; empty when it
    // completed.
    static QString Shortfall(ExchangeResult result);

    // The transfer itself; whatever it raises is posted as failedNotice.
    virtual void Execute() = 0;

    Client& client_;
    const QString storePath_;
    const QByteArray key_;
    const Paths paths_;
    QString loadOutPath; // the working file "TrvTmpData.xml"
    CancelToken cancel_{false};

private:
    void run() final;

    QObject* receiver_; // outlives the worker: the window waits for its workers
    const int failedNotice_;
};

} // namespace trv
