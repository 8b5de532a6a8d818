#include "transfer/TSyncThread.h"

#include "app/AppPaths.h"
#include "app/UFun.h"
#include "store/Connection.h"
#include "transfer/SmsBuild.h"
#include "transfer/SmsUpload.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"

#include <QFileInfo>

namespace trv {

TSyncThread::TSyncThread(QObject* parHad, Client& selClient, const QString& storePath,
                         const QByteArray& key)
    : TransferWorker(parHad, selClient, storePath, key),
      templtPath(AppDir + QLatin1String(TEMPLATE_FILE_NAME)) {
    startSelfFreeing();
}

void TSyncThread::run() {
    try {
        Execute();
    } catch (const std::exception& error) {
        PostNotify(NOTIFY_SYNC_FAILED, 0, ErrorText(error));
    }
}

void TSyncThread::Execute() {
    loadOutPath = JoinPath(DataDir, QLatin1String(WORK_FILE_NAME));
    ForceDeleteFile(loadOutPath);
    if (!QFileInfo(templtPath).isFile())
        throw TransferError(tr("the template file \"%1\" is missing.").arg(templtPath));

    {
        auto connection = Connection::Open(storePath_, key_);
        BuildSmsFile(templtPath, loadOutPath, *connection);
    }
    PostNotify(NOTIFY_SYNC_BUILT, 0);
    if (const QString shortfall = Shortfall(UploadSmsFile(client_, loadOutPath));
        !shortfall.isEmpty())
        throw TransferError(shortfall);
    PostNotify(NOTIFY_SYNC_DONE, 0);
}

} // namespace trv
