#include "transfer/StagedLoadWorker.h"

#include "import/StagedAdd.h"
#include "store/CipherKey.h"
#include "store/Connection.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"
#include "transfer/TransferText.h"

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
    report_.phoneView = phoneView_;
    addReadFigures(report_);
}

LoadChoice StagedLoadWorker::ask(const LoadReport& wouldAdd) {
    PostNotify(NOTIFY_LOAD_STAGED, wouldAdd.keptNotOnPhone);
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [this] { return choice_.has_value() || cancel_.load(); });
    return cancel_.load() ? LoadChoice::Cancel : *choice_;
}

void StagedLoadWorker::commit(Connection& store, Transaction& transaction, LoadReport& report,
                              qint64 before) {
    if (cancel_)
        Cancelled();
    // The store as it was, for Undo Last Load, taken last so that a failure
    // before leaves no snapshot; the write-ahead log keeps this
    // transaction's rows from the copy's own connection. No copy, no load.
    if (before > 0 && (report.replaced || report.added > 0))
        report.snapshot = StoreSnapshots::Beside(storePath_)
                              .take(store.path(), key_, SnapshotReason::Load, before);
    try {
        transaction.commit();
    } catch (...) {
        if (!report.snapshot.isEmpty())
            StoreSnapshots::remove(report.snapshot);
        throw;
    }
}

void StagedLoadWorker::Execute() {
    // The staging store is this load's alone: a key of its own, never the
    // user's password, and none to derive.
    LoadStaging staging(paths_.dataDir, NewRawKey());
    auto store = Connection::Open(storePath_, key_);
    // Read before the transaction changes anything.
    const qint64 stored = MessageCount(*store);
    std::optional<Transaction> transaction(std::in_place, *store);
    std::optional<StagedAdd> add;
    if (mode_ != LoadMode::Replace)
        add.emplace(*store);
    // Only a Replace reads the staged rows again, and only an Ask of a
    // store holding messages may turn into one.
    const bool keepRows = mode_ == LoadMode::Replace || (mode_ == LoadMode::Ask && stored > 0);
    const qint64 records = stage(staging.connection(), add ? &*add : nullptr, keepRows);
    if (cancel_)
        Cancelled();
    // A document of no messages is what a denied companion or a file in
    // another format gives: it never takes the place of messages stored.
    if (records == 0 && stored > 0)
        throw TransferError(
            TransferText::tr("the phone sent no messages; the %1 stored messages are kept.")
                .arg(stored));

    LoadReport report;
    LoadChoice choice = LoadChoice::Replace;
    if (add) {
        report = add->finish(staging.connection());
        choice = LoadChoice::Add;
        // Messages the phone lacks are kept only when chosen so: until then
        // the Add waits uncommitted.
        if (mode_ == LoadMode::Ask && report.keptNotOnPhone > 0) {
            setReport(report);
            choice = ask(report);
            if (choice == LoadChoice::Cancel || cancel_)
                Cancelled();
        }
    }
    if (choice == LoadChoice::Replace) {
        // The Add's rows go back; the staged ones take the stored ones' place.
        add.reset();
        transaction.emplace(*store);
        report = ReplaceWithStaged(*store, staging.connection(), cancel_);
    }
    commit(*store, *transaction, report, stored);
    setReport(report);
    PostNotify(NOTIFY_LOAD_DONE, 0);
}

} // namespace trv
