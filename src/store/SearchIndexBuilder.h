#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

namespace trv {

// Builds a deferred search index on a thread of its own, with a connection
// of its own, a block of messages per transaction, so a load or an edit
// waits at most for one block, then merges the index's parts the same way.
// Stopping leaves the index where it got to; the next start goes on from
// there.
class SearchIndexBuilder : public QObject {
    Q_OBJECT
public:
    // Messages indexed per transaction.
    static constexpr int BLOCK_ROWS = 5000;
    // Pages written per transaction while the complete index's parts are
    // merged.
    static constexpr int MERGE_PAGES = 1000;

    explicit SearchIndexBuilder(QObject* parent = nullptr);
    ~SearchIndexBuilder() override;

    // Starts building the index of the store at path, after stopping a build
    // that runs.
    // key: what opens the file (a password or the file's raw key).
    void start(const QString& path, const QByteArray& key);
    // Asks a running build to stop and waits for it.
    void stop();
    bool isRunning() const { return running_; }

Q_SIGNALS:
    // On the builder's owning thread: how far the index is, 0 to 99.
    void progress(int percent);
    // The build ended: complete, or stopped or failed (reason empty when
    // stopped). The index is used by searches once complete.
    void finished(bool complete, const QString& reason);

private:
    void build(const QString& path, const QByteArray& key);

    std::jthread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
};

} // namespace trv
