/*
 * Runs one transfer on a standard thread: start() launches run(), which calls the derived class's
 * Execute() and turns an exception into the failure notice chosen at construction. Notices go to
 * the receiver as posted events, and a cancel request only sets a flag.
 */
#include "transfer/TransferWorker.h"

#include "app/Error.h"
#include "app/UFun.h"
#include "transfer/CompanionProtocol.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"
#include "transfer/TransferText.h"

namespace trv {

TransferWorker::TransferWorker(QObject* receiver, Client& client, QString storePath, QByteArray key,
                               Paths paths, int failedNotice)
    : client_(client), storePath_(std::move(storePath)), key_(std::move(key)),
      paths_(std::move(paths)), receiver_(receiver), failedNotice_(failedNotice) {}

TransferWorker::~TransferWorker() {
    join();
}

void TransferWorker::start() {
    thread_ = std::thread([this] { run(); });
}

void TransferWorker::join() {
    // Not joinable before start() or after an earlier join, so a repeated call does nothing.
    if (thread_.joinable())
        thread_.join();
}

// A std::exception that left the thread's function would end the whole program, so it stops here
// and becomes a notice.
void TransferWorker::run() {
    try {
        Execute();
    } catch (const std::exception& error) {
        PostNotify(failedNotice_, 0, ErrorText(error));
    }
}

void TransferWorker::setIsCancel(bool value) {
    cancel_ = value;
}

void TransferWorker::PostNotify(int code, qint64 argument, const QString& reason) {
    trv::PostNotify(receiver_, code, argument, reason);
}

QString TransferWorker::MakeWorkFile(QTemporaryFile& file) const {
    file.setFileTemplate(JoinPath(paths_.dataDir, QStringLiteral("TrvTmpData-XXXXXX.xml")));
    if (!file.open())
        throw TransferError(TransferText::tr("the work file in \"%1\" could not be made: %2")
                                .arg(paths_.dataDir, file.errorString()));
    // Only closed, not removed, so the unique name stays taken on disk until the path is opened
    // again.
    file.close();
    return file.fileName();
}

QString TransferWorker::Shortfall(ExchangeResult result) {
    switch (result) {
    case ExchangeResult::Completed:
        return {};
    case ExchangeResult::Cancelled:
        return TransferText::tr("it was cancelled.");
    case ExchangeResult::NotConnected:
        return TransferText::tr("the phone is not connected.");
    case ExchangeResult::UnexpectedReply:
        return TransferText::tr("the app on the phone did not answer as expected.");
    case ExchangeResult::EmptyDocument:
        return TransferText::tr("there was no message document to transfer.");
    }
    // Reached only by a value that has no case above.
    return TransferText::tr("unknown outcome.");
}

} // namespace trv
