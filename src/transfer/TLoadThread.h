#pragma once

#include "transfer/StagedLoadWorker.h"

namespace trv {

// Downloads the phone's message document into the working file and stages
// its messages; the staged load then applies them (see StagedLoadWorker).
// Any failure leaves the store as it was; the window learns it from
// NOTIFY_LOAD_FAILED.
class TLoadThread final : public StagedLoadWorker {
    Q_OBJECT
public:
    // Starts at once; its owner joins it (the destructor does too).
    TLoadThread(QObject* receiver, Client& client, const QString& storePath, const QByteArray& key,
                const Paths& paths, LoadMode mode = LoadMode::Ask);
    ~TLoadThread() override;

protected:
    void stage(Connection& staging) override;
};

} // namespace trv
