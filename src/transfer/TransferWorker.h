#pragma once

#include "app/AppPaths.h"
#include "transfer/CancelToken.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <thread>

namespace trv {

class Client;
enum class ExchangeResult;

// What a load and a sync worker share: the receiver of their notices, the
// client they borrow while they run, the store file they open a connection
// of their own to, the program's paths, their own cancel request, and a
// thread of their own. The thread is a joinable standard thread, and
// whoever owns the worker (TransferFlow) joins it: after join() the thread
// has wholly ended, the per-thread clean-up of Qt and of the encryption
// library included, so it never races the program's exit or outlives the
// store and client it uses. (A QThread's wait() returns before that
// clean-up, and its thread cannot be joined.)
class TransferWorker : public QObject {
    Q_OBJECT
public:
    // Joins the thread: a worker is never freed while it runs.
    ~TransferWorker() override;
    // Raises or clears this worker's cancel request.
    void setIsCancel(bool value);
    // Waits until the thread has ended; at once when it has.
    void join();

protected:
    // failedNotice: the notice posted, with the reason, when Execute raises.
    TransferWorker(QObject* receiver, Client& client, QString storePath, QByteArray key,
                   Paths paths, int failedNotice);
    // Starts the thread, which runs Execute(). Called by the derived
    // class's constructor once the whole object is made; its destructor
    // joins first, since Execute() is its own.
    void start();
    void PostNotify(int code, qint64 argument = 0, const QString& reason = {});
    // The reason an exchange that raised nothing still failed; empty when it
    // completed.
    static QString Shortfall(ExchangeResult result);
    // Makes file this transfer's own work file in the data folder (closed,
    // empty) and returns its path; it goes when file does. Two transfers,
    // in one process or two, never share one.
    QString MakeWorkFile(QTemporaryFile& file) const;

    // The transfer itself; whatever it raises is posted as failedNotice.
    virtual void Execute() = 0;

    Client& client_;
    const QString storePath_;
    const QByteArray key_;
    const Paths paths_;
    QString loadOutPath; // the transfer's work file, "TrvTmpData-XXXXXX.xml"
    CancelToken cancel_{false};

private:
    void run();

    QObject* receiver_; // outlives the worker: its owner joins it first
    const int failedNotice_;
    std::thread thread_;
};

} // namespace trv
