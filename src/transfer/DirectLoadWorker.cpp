#include "transfer/DirectLoadWorker.h"

#include "app/Settings.h"
#include "import/StagedLoad.h"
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

qint64 DirectLoadWorker::stage(Connection& staging, StagedAdd* add, bool) {
    // The rows are staged whatever comes next: the read is checked whole
    // (counted rows, adb's end) before anything is compared.
    PhoneShell shell = PhoneShell::ExecOut;
    const qint64 records = LoadPhoneDirectly(
        paths_, serial_, staging, [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); },
        cancel_, {}, &shell);
    mms_ = loadPhoneMmsDirectly(paths_, serial_, staging, shell, MmsPartCap(), cancel_);
    // adb gives the rows at its own pace, with no pauses to fill: they are
    // compared once all are read.
    if (add)
        FeedStaged(staging, *add, cancel_);
    return records + mms_.mms;
}

void DirectLoadWorker::addReadFigures(LoadReport& report) const {
    report.attachmentsUnreadable = mms_.unreadable;
    report.refusedAttachments = mms_.refused;
    report.mmsRefusal = mms_.refusal;
}

} // namespace trv
