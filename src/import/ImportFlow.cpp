#include "import/ImportFlow.h"

#include "app/Error.h"
#include "import/BackupImport.h"
#include "store/ThreadCryptoContext.h"

#include <QMetaObject>

namespace trv {

ImportFlow::ImportFlow(QObject* parent) : QObject(parent) {
    qRegisterMetaType<trv::ImportReport>();
}

ImportFlow::~ImportFlow() {
    cancel();
    waitForWorker();
}

bool ImportFlow::start(const QString& path, const QString& storePath, const QByteArray& key) {
    if (busy_)
        return false;
    waitForWorker(); // the last one has posted its end; let its thread go
    busy_ = true;
    Q_EMIT busyChanged(true);
    cancel_ = std::make_unique<std::atomic<bool>>(false);
    const std::atomic<bool>* token = cancel_.get();
    worker_ = std::thread([this, path, storePath, key, token] {
        // Everything reaches the window's thread as a queued call.
        const auto post = [this](auto call) {
            QMetaObject::invokeMethod(this, call, Qt::QueuedConnection);
        };
        int shown = -1;
        const ImportControl control{[&](int percent) {
                                        if (percent == shown)
                                            return;
                                        shown = percent;
                                        post([this, percent] { Q_EMIT progress(percent); });
                                    },
                                    token};
        try {
            const ThreadCryptoContext crypto;
            const ImportReport report = ImportBackupFile(path, storePath, key, control);
            post([this, report] {
                end();
                Q_EMIT finished(report);
            });
        } catch (const std::exception& error) {
            const QString message = ErrorText(error);
            post([this, message] {
                end();
                Q_EMIT failed(message);
            });
        }
    });
    return true;
}

void ImportFlow::end() {
    busy_ = false;
    Q_EMIT busyChanged(false);
}

void ImportFlow::cancel() {
    if (cancel_)
        cancel_->store(true);
}

void ImportFlow::waitForWorker() {
    if (worker_.joinable())
        worker_.join();
}

} // namespace trv
