#include "transfer/TLoadThread.h"

#include "app/AppPaths.h"
#include "app/UFun.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"
#include "transfer/CancelFlag.h"
#include "transfer/SmsDownload.h"
#include "transfer/SmsImport.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"

namespace trv {

TLoadThread::TLoadThread(QObject* parHad, Client& selClient, const QString& storePath,
                         const QByteArray& key)
    : TransferWorker(parHad, selClient, storePath, key) {
    startSelfFreeing();
}

void TLoadThread::run() {
    try {
        Execute();
    } catch (const std::exception& error) {
        PostNotify(NOTIFY_LOAD_FAILED, 0, ErrorText(error));
    }
}

void TLoadThread::Execute() {
    loadOutPath = JoinPath(DataDir, QLatin1String(WORK_FILE_NAME));
    ForceDeleteFile(loadOutPath);

    const ExchangeResult result = DownloadSmsFile(
        client_, loadOutPath, [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); });
    PostNotify(NOTIFY_PROGRESS, 0);
    if (const QString shortfall = Shortfall(result); !shortfall.isEmpty())
        throw TransferError(shortfall);

    auto connection = Connection::Open(storePath_, key_);
    Transaction transaction(*connection);
    PrepareTables(*connection);
    ImportSmsFile(loadOutPath, *connection);
    if (CancelFlag)
        throw TransferError(Shortfall(ExchangeResult::Cancelled));
    transaction.commit();
    PostNotify(NOTIFY_LOAD_DONE, 0);
}

} // namespace trv
