#pragma once

#include "transfer/StagedLoadWorker.h"

namespace trv {

// Downloads the phone's message document and stages its messages as the
// chunks arrive: a thread of its own receives them, and this worker's thread
// parses, stages and compares each chunk while the phone pauses before the
// next; the staged load then applies them (see StagedLoadWorker). Only this
// worker's thread touches the stores; the receiving thread only the client.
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
    qint64 stage(Connection& staging, StagedAdd* add, bool keepRows) override;
};

} // namespace trv
