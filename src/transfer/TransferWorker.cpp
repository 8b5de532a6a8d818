#include "transfer/TransferWorker.h"

#include "transfer/CancelFlag.h"
#include "transfer/CompanionProtocol.h"
#include "transfer/TransferNotify.h"

namespace trv {

TransferWorker::TransferWorker(QObject* parHandle, Client& client, QString storePath,
                               QByteArray key)
    : client_(client), storePath_(std::move(storePath)), key_(std::move(key)),
      parHandle_(parHandle) {}

void TransferWorker::startSelfFreeing() {
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    setIsCancel(false);
    start();
}

void TransferWorker::setIsCancel(bool value) {
    tempIsCancel = value;
    CancelFlag = tempIsCancel;
}

void TransferWorker::PostNotify(int code, qint64 argument, const QString& reason) {
    trv::PostNotify(parHandle_, code, argument, reason);
}

QString TransferWorker::Shortfall(ExchangeResult result) {
    switch (result) {
    case ExchangeResult::Completed:
        return {};
    case ExchangeResult::Cancelled:
        return tr("it was cancelled.");
    case ExchangeResult::NotConnected:
        return tr("the phone is not connected.");
    case ExchangeResult::UnexpectedReply:
        return tr("the app on the phone did not answer as expected.");
    case ExchangeResult::EmptyDocument:
        return tr("there was no message document to transfer.");
    }
    return tr("unknown outcome.");
}

} // namespace trv
