#include "transfer/DirectLoadWorker.h"

#include "app/Settings.h"
#include "store/Connection.h"
#include "transfer/DirectLoad.h"
#include "transfer/TransferNotify.h"

namespace trv {

DirectLoadWorker::DirectLoadWorker(QObject* receiver, Client& client, QString serial,
                                   const QString& storePath, const QByteArray& key,
                                   const Paths& paths, LoadMode mode)
    : StagedLoadWorker(receiver, client, storePath, key, paths, mode, true),
      serial_(std::move(serial)) {
    start();
}

DirectLoadWorker::~DirectLoadWorker() {
    join(); // before the members Execute() uses go
}

void DirectLoadWorker::stage(Connection& staging) {
    PhoneShell shell = PhoneShell::ExecOut;
    LoadPhoneDirectly(
        paths_, serial_, staging, [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); },
        cancel_, {}, &shell);
    mms_ = loadPhoneMmsDirectly(paths_, serial_, staging, shell, MmsPartCap(), cancel_);
}

void DirectLoadWorker::addReadFigures(LoadReport& report) const {
    report.attachmentsUnreadable = mms_.unreadable;
    report.refusedAttachments = mms_.refused;
    report.mmsRefusal = mms_.refusal;
}

} // namespace trv
