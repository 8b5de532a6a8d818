#pragma once

#include "import/StagedLoad.h"
#include "transfer/TransferWorker.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace trv {

// What the two load workers share: the phone's messages are staged first
// (stage(), the route's own), then compared with the store and applied in
// one transaction as mode says. In LoadMode::Ask, when an Add would keep
// messages the phone lacks, the worker posts NOTIFY_LOAD_STAGED and waits
// for answer(): the staged report (what the Add would do) is staged() then.
// Nothing is written to the store before the choice; a cancel, a failure or
// LoadChoice::Cancel leave it and its snapshots as they were.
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

    // Reads the phone's messages into the staging store; raises on failure.
    virtual void stage(Connection& staging) = 0;

private:
    void Execute() final;
    LoadChoice ask(const LoadReport& wouldAdd);
    // Applies first in one transaction and returns what it did; in
    // LoadMode::Ask, an Add that would keep messages the phone lacks asks
    // before it commits, and the answer decides.
    LoadReport apply(Connection& store, Connection& staging, LoadChoice first);
    void setReport(const LoadReport& report);

    const LoadMode mode_;
    const bool overAdb_;
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<LoadChoice> choice_;
    LoadReport report_;
};

} // namespace trv
