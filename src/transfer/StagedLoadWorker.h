#pragma once

#include "import/StagedLoad.h"
#include "transfer/TransferWorker.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace trv {

class StagedAdd;
class Transaction;

// What the two load workers share: the phone's messages are staged (stage(),
// the route's own) and, unless the mode is Replace, compared with the store
// as an Add, both inside one transaction on the store that is committed only
// at the end, as mode says. A route that hands each record over as it
// arrives has the comparison done by the time the phone has sent its last
// chunk. In LoadMode::Ask, when the Add would keep messages the phone
// lacks, the worker posts NOTIFY_LOAD_STAGED and waits for answer() with the
// Add's rows still uncommitted: the report (what the Add would do) is
// report() then. Add commits them as compared; Replace rolls them back and
// writes the staged rows instead. Nothing is committed before the choice; a
// cancel, a failure or LoadChoice::Cancel roll back, leaving the store and
// its snapshots as they were. The transaction holds the store's write lock
// while the load runs and asks: the window writes nothing meanwhile, and
// another program's write waits for it.
class StagedLoadWorker : public TransferWorker {
    Q_OBJECT
public:
    // The choice after NOTIFY_LOAD_STAGED; the first one counts.
    void answer(LoadChoice choice);
    // Raises the cancel request and wakes a worker waiting for a choice.
    void cancelLoad();
    // The figures of the Add the worker asks about (valid after
    // NOTIFY_LOAD_STAGED), then those of the load (after NOTIFY_LOAD_DONE).
    LoadReport report() const;

protected:
    StagedLoadWorker(QObject* receiver, Client& client, const QString& storePath,
                     const QByteArray& key, const Paths& paths, LoadMode mode, bool overAdb);

    // Reads the phone's messages, handing each record to add when there is
    // one (in the phone's order), and returns how many there were. The
    // staging store gets the phone's id of itself and, with keepRows, every
    // record (without, no Replace can follow). Raises on failure.
    virtual qint64 stage(Connection& staging, StagedAdd* add, bool keepRows) = 0;
    // Adds what only the route's read knows (parts it could not read) to
    // the load's report.
    virtual void addReadFigures(LoadReport& /*report*/) const {}
    // What the companion app says it could read, for the report (stage()'s).
    void setPhoneView(PhoneView view) { phoneView_ = view; }

private:
    void Execute() final;
    LoadChoice ask(const LoadReport& wouldAdd);
    // Takes the snapshot the load needs (before: the messages stored before
    // it) and commits.
    void commit(Connection& store, Transaction& transaction, LoadReport& report, qint64 before);
    void setReport(const LoadReport& report);

    const LoadMode mode_;
    const bool overAdb_;
    PhoneView phoneView_ = PhoneView::NotSaid;
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<LoadChoice> choice_;
    LoadReport report_;
};

} // namespace trv
