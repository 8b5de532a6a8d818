#include "transfer/TLoadThread.h"

#include "document/SmsImport.h"
#include "store/Connection.h"
#include "transfer/SmsDownload.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"

namespace trv {

TLoadThread::TLoadThread(QObject* receiver, Client& client, const QString& storePath,
                         const QByteArray& key, const Paths& paths, LoadMode mode)
    : StagedLoadWorker(receiver, client, storePath, key, paths, mode, false) {
    start();
}

TLoadThread::~TLoadThread() {
    join(); // before the members Execute() uses go
}

void TLoadThread::stage(Connection& staging) {
    QTemporaryFile work;
    loadOutPath = MakeWorkFile(work);
    const ExchangeResult result = DownloadSmsFile(
        client_, loadOutPath, [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); },
        cancel_);
    PostNotify(NOTIFY_PROGRESS, 0);
    if (const QString shortfall = Shortfall(result); !shortfall.isEmpty())
        throw TransferError(shortfall);
    Transaction transaction(staging);
    setPhoneView(ImportSmsFile(loadOutPath, staging).view);
    transaction.commit();
}

} // namespace trv
