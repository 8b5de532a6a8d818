#include "transfer/StagedLoadWorker.h"

#include "store/Connection.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"
#include "transfer/TransferText.h"

#include <chrono>
#include <memory>

namespace trv {
namespace {

[[noreturn]] void Cancelled() {
    throw TransferError(TransferText::tr("it was cancelled."));
}

} // namespace

StagedLoadWorker::StagedLoadWorker(QObject* receiver, Client& client, const QString& storePath,
                                   const QByteArray& key, const Paths& paths, LoadMode mode,
                                   bool overAdb)
    : TransferWorker(receiver, client, storePath, key, paths, NOTIFY_LOAD_FAILED), mode_(mode),
      overAdb_(overAdb) {}

void StagedLoadWorker::answer(LoadChoice choice) {
    {
        const std::lock_guard lock(mutex_);
        if (!choice_)
            choice_ = choice;
    }
    answered_.notify_all();
}

void StagedLoadWorker::cancelLoad() {
    setIsCancel(true);
    answer(LoadChoice::Cancel);
}

LoadReport StagedLoadWorker::report() const {
    const std::lock_guard lock(mutex_);
    return report_;
}

void StagedLoadWorker::setReport(const LoadReport& report) {
    const std::lock_guard lock(mutex_);
    report_ = report;
    report_.overAdb = overAdb_;
}

LoadChoice StagedLoadWorker::ask(const LoadReport& wouldAdd) {
    PostNotify(NOTIFY_LOAD_STAGED, wouldAdd.keptNotOnPhone);
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [this] { return choice_.has_value() || cancel_.load(); });
    return cancel_.load() ? LoadChoice::Cancel : *choice_;
}

LoadReport StagedLoadWorker::apply(Connection& store, Connection& staging, LoadChoice first) {
    const qint64 before = MessageCount(store);
    auto transaction = std::make_unique<Transaction>(store);
    LoadReport report = first == LoadChoice::Replace ? ReplaceWithStaged(store, staging, cancel_)
                                                     : AddStaged(store, staging, cancel_);
    if (cancel_)
        Cancelled();
    // Messages the phone lacks are kept only when chosen so. The Add stays
    // uncommitted while the user decides, so it is compared once: an Add is
    // committed as it stands, a Replace goes back and writes the phone's
    // rows, a cancel goes back and writes nothing.
    if (mode_ == LoadMode::Ask && !report.replaced && report.keptNotOnPhone > 0) {
        setReport(report);
        const LoadChoice choice = ask(report);
        if (choice == LoadChoice::Cancel || cancel_)
            Cancelled();
        if (choice == LoadChoice::Replace) {
            transaction.reset();
            transaction = std::make_unique<Transaction>(store);
            report = ReplaceWithStaged(store, staging, cancel_);
            if (cancel_)
                Cancelled();
        }
    }
    // The store as it was, for Undo Last Load, taken last so that a failure
    // before leaves no snapshot; the write-ahead log keeps this
    // transaction's rows from the copy's own connection. No copy, no load.
    // The count is the one read before the transaction changed anything.
    if (before > 0 && (report.replaced || report.added > 0))
        report.snapshot = StoreSnapshots::Beside(storePath_)
                              .take(store.path(), key_, SnapshotReason::Load, before);
    try {
        transaction->commit();
    } catch (...) {
        if (!report.snapshot.isEmpty())
            StoreSnapshots::remove(report.snapshot);
        throw;
    }
    return report;
}

void StagedLoadWorker::Execute() {
    LoadStaging staging(paths_.dataDir, key_);
    stage(staging.connection());
    if (cancel_)
        Cancelled();

    auto store = Connection::Open(storePath_, key_);
    const qint64 stored = MessageCount(*store);
    // A document of no messages is what a denied companion or a file in
    // another format gives: it never takes the place of messages stored.
    if (staging.messages() == 0 && stored > 0)
        throw TransferError(
            TransferText::tr("the phone sent no messages; the %1 stored messages are kept.")
                .arg(stored));

    const LoadChoice first = mode_ == LoadMode::Replace ? LoadChoice::Replace : LoadChoice::Add;
    setReport(apply(*store, staging.connection(), first));
    PostNotify(NOTIFY_LOAD_DONE, 0);
}

} // namespace trv
