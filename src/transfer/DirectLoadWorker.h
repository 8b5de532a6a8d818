#pragma once

#include "transfer/DirectMmsRead.h"
#include "transfer/StagedLoadWorker.h"

namespace trv {

// "Load From Phone" for a phone connected without the companion app: reads
// its messages and MMS over adb (LoadPhoneDirectly, loadPhoneMmsDirectly)
// into the staging store; the
// staged load then applies them (see StagedLoadWorker). Any failure keeps
// the store's messages; the window learns it from NOTIFY_LOAD_FAILED.
// Progress: the share of rows read.
class DirectLoadWorker final : public StagedLoadWorker {
    Q_OBJECT
public:
    // Starts at once; its owner joins it (the destructor does too). client
    // is not used.
    DirectLoadWorker(QObject* receiver, Client& client, QString serial, const QString& storePath,
                     const QByteArray& key, const Paths& paths, LoadMode mode = LoadMode::Ask);
    ~DirectLoadWorker() override;

protected:
    qint64 stage(Connection& staging, StagedAdd* add, bool keepRows) override;
    void addReadFigures(LoadReport& report) const override;

private:
    const QString serial_;
    DirectMmsFigures mms_; // written by stage(), read once it has ended
};

} // namespace trv
