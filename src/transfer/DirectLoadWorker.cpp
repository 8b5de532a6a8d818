#include "transfer/DirectLoadWorker.h"

#include "store/Connection.h"
#include "transfer/DirectLoad.h"
#include "transfer/TransferNotify.h"

namespace trv {

DirectLoadWorker::DirectLoadWorker(QObject* receiver, Client& client, QString serial,
                                   const QString& storePath, const QByteArray& key,
                                   const Paths& paths)
    : TransferWorker(receiver, client, storePath, key, paths, NOTIFY_LOAD_FAILED),
      serial_(std::move(serial)) {
    start();
}

DirectLoadWorker::~DirectLoadWorker() {
    join(); // before the members Execute() uses go
}

void DirectLoadWorker::Execute() {
    auto connection = Connection::Open(storePath_, key_);
    LoadPhoneDirectly(
        paths_, serial_, *connection, [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); },
        cancel_);
    PostNotify(NOTIFY_LOAD_DONE, 0);
}

} // namespace trv
