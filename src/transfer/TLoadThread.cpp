#include "transfer/TLoadThread.h"

#include "app/UFun.h"
#include "document/SmsImport.h"
#include "store/Connection.h"
#include "store/StoreRestore.h"
#include "store/UDataBaseFun.h"
#include "transfer/SmsDownload.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"
#include "transfer/TransferText.h"

namespace trv {

TLoadThread::TLoadThread(QObject* receiver, Client& client, const QString& storePath,
                         const QByteArray& key, const Paths& paths)
    : TransferWorker(receiver, client, storePath, key, paths, NOTIFY_LOAD_FAILED) {
    start();
}

TLoadThread::~TLoadThread() {
    join(); // before the members Execute() uses go
}

void TLoadThread::Execute() {
    QTemporaryFile work;
    loadOutPath = MakeWorkFile(work);

    const ExchangeResult result = DownloadSmsFile(
        client_, loadOutPath, [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); },
        cancel_);
    PostNotify(NOTIFY_PROGRESS, 0);
    if (const QString shortfall = Shortfall(result); !shortfall.isEmpty())
        throw TransferError(shortfall);

    auto connection = Connection::Open(storePath_, key_);
    Transaction transaction(*connection);
    const qint64 stored = MessageCount(*connection);
    PrepareTables(*connection);
    const SmsDocumentTally tally = ImportSmsFile(loadOutPath, *connection);
    // A document of no messages is what a denied companion or a file in
    // another format gives: it never replaces messages already stored.
    if (tally.records == 0 && stored > 0)
        throw TransferError(
            TransferText::tr("the phone sent no messages; the %1 stored messages are kept.")
                .arg(stored));
    if (cancel_)
        throw TransferError(Shortfall(ExchangeResult::Cancelled));
    transaction.commit();
    PostNotify(NOTIFY_LOAD_DONE, 0);
}

} // namespace trv
