#pragma once

#include "transfer/TransferWorker.h"

namespace trv {

// Downloads the phone's message document into the working file, then, on a
// connection of its own, re-creates the tables and imports the document in
// one transaction. Any failure rolls back, so the messages already in the
// store stay as they were; the window learns it from NOTIFY_LOAD_FAILED.
class TLoadThread final : public TransferWorker {
    Q_OBJECT
public:
    // Starts at once; its owner joins it (the destructor does too).
    TLoadThread(QObject* receiver, Client& client, const QString& storePath, const QByteArray& key,
                const Paths& paths);
    ~TLoadThread() override;

protected:
    void Execute() override;
};

} // namespace trv
