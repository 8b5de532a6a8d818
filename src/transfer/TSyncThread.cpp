#include "transfer/TSyncThread.h"

#include "app/UFun.h"
#include "document/SmsBuild.h"
#include "store/Connection.h"
#include "transfer/SmsUpload.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"
#include "transfer/TransferText.h"

#include <QFileInfo>

namespace trv {

TSyncThread::TSyncThread(QObject* receiver, Client& client, const QString& storePath,
                         const QByteArray& key, const Paths& paths)
    : TransferWorker(receiver, client, storePath, key, paths, NOTIFY_SYNC_FAILED) {
    start();
}

TSyncThread::~TSyncThread() {
    join(); // before the members Execute() uses go
}

void TSyncThread::Execute() {
    QTemporaryFile work;
    loadOutPath = MakeWorkFile(work);
    const QString templtPath = paths_.templatePath();
    if (!QFileInfo(templtPath).isFile())
        throw TransferError(
            TransferText::tr("the template file \"%1\" is missing.").arg(templtPath));

    {
        // The inner scope releases the connection before the upload, so the store is not held open
        // while the phone is being served.
        auto connection = Connection::Open(storePath_, key_);
        BuildSmsFile(templtPath, loadOutPath, *connection);
    }
    // The build is not given cancel_, so a cancel raised during it is first acted on in the
    // upload.
    PostNotify(NOTIFY_SYNC_BUILT, 0);
    if (const QString shortfall = Shortfall(UploadSmsFile(client_, loadOutPath, cancel_));
        !shortfall.isEmpty())
        throw TransferError(shortfall);
    PostNotify(NOTIFY_SYNC_DONE, 0);
}

} // namespace trv
