#include "transfer/TDirectLoadThread.h"

#include "store/Connection.h"
#include "transfer/DirectLoad.h"
#include "transfer/TransferNotify.h"

namespace trv {

TDirectLoadThread::TDirectLoadThread(QObject* receiver, Client& client, QString serial,
                                     const QString& storePath, const QByteArray& key,
                                     const Paths& paths, LoadMode mode)
    : StagedLoadWorker(receiver, client, storePath, key, paths, mode, true),
      serial_(std::move(serial)) {
    start();
}

TDirectLoadThread::~TDirectLoadThread() {
    join(); // before the members Execute() uses go
}

void TDirectLoadThread::stage(Connection& staging) {
    LoadPhoneDirectly(
        paths_, serial_, staging, [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); },
        cancel_);
}

} // namespace trv
