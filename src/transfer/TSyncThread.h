#pragma once

#include "transfer/TransferWorker.h"

namespace trv {

// Builds the outgoing document from the template and the whole store, then
// uploads it. NOTIFY_SYNC_DONE follows only the phone's confirmation; every
// other ending posts NOTIFY_SYNC_FAILED with the reason.
class TSyncThread final : public TransferWorker {
    Q_OBJECT
public:
    // Starts at once; its owner joins it (the destructor does too).
    TSyncThread(QObject* receiver, Client& client, const QString& storePath, const QByteArray& key,
                const Paths& paths);
    ~TSyncThread() override;

protected:
    void Execute() override;
};

} // namespace trv
