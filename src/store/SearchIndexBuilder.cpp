#include "store/SearchIndexBuilder.h"

#include "store/Connection.h"
#include "store/IndexBuild.h"
#include "store/ThreadCryptoContext.h"

#include <QMetaObject>

namespace trv {

SearchIndexBuilder::SearchIndexBuilder(QObject* parent) : QObject(parent) {}

SearchIndexBuilder::~SearchIndexBuilder() {
    stop();
}

void SearchIndexBuilder::start(const QString& path, const QByteArray& key) {
    // A build still running may have seen its index complete just before a
    // load deferred it again: it stops after its block, and this one goes on.
    stop();
    stop_ = false;
    running_ = true;
    thread_ = std::jthread([this, path, key] { build(path, key); });
}

void SearchIndexBuilder::stop() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    running_ = false;
}

void SearchIndexBuilder::build(const QString& path, const QByteArray& key) {
    bool complete = false;
    QString reason;
    try {
        const ThreadCryptoContext crypto;
        auto connection = Connection::Open(path, key);
        complete = BuildStoreIndexes(*connection, stop_, [this](int percent) {
            QMetaObject::invokeMethod(
                this, [this, percent] { Q_EMIT progress(percent); }, Qt::QueuedConnection);
        });
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    }
    running_ = false;
    QMetaObject::invokeMethod(
        this, [this, complete, reason] { Q_EMIT finished(complete, reason); },
        Qt::QueuedConnection);
}

} // namespace trv
