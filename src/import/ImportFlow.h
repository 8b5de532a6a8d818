#pragma once

#include "import/ImportReport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace trv {

// "Import Messages..." from the command to the report: runs ImportBackupFile
// on a thread of its own and tells the result through queued signals, so the
// window's thread is never held up. One import at a time; the worker opens a
// connection of its own to the store file and touches nothing else.
class ImportFlow : public QObject {
    Q_OBJECT
public:
    explicit ImportFlow(QObject* parent = nullptr);
    // Cancels a running import and waits for it.
    ~ImportFlow() override;

    // Starts importing the backup at path into the store at storePath (made
    // when missing). False, and nothing started, while an import runs.
    bool start(const QString& path, const QString& storePath, const QByteArray& key);
    bool isBusy() const { return busy_; }
    // Asks the running import to stop; it then keeps nothing.
    void cancel();
    // Blocks until the worker has ended (for shutdown and tests).
    void waitForWorker();

Q_SIGNALS:
    void busyChanged(bool busy);
    void progress(int percent);
    void finished(const trv::ImportReport& report);
    void failed(const QString& message);

private:
    void end();

    std::thread worker_;
    std::unique_ptr<std::atomic<bool>> cancel_; // the running worker's own token
    bool busy_ = false;
};

} // namespace trv
