#pragma once

#include "import/LoadReport.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

// A load from the phone in two steps: the phone's messages are first staged
// (downloaded or read into a store file of the load's own), then compared
// with the store and applied in one transaction, as an Add or a Replace.
namespace trv {

class Connection;

// Add: the phone's messages the store lacks are added, every stored one
// stays. Replace: the stored messages become the phone's. Ask: an Add when
// it keeps nothing the phone lacks, else the user (or the caller) chooses.
enum class LoadMode { Ask, Add, Replace };
enum class LoadChoice { Add, Replace, Cancel };

// The staging area: an encrypted store file in folder, its own for each
// transfer, removed with its journal when the staging goes.
class LoadStaging {
public:
    // Raises StoreError when it cannot be made (a full disk, say).
    LoadStaging(const QString& folder, const QByteArray& key);
    ~LoadStaging();
    LoadStaging(const LoadStaging&) = delete;
    LoadStaging& operator=(const LoadStaging&) = delete;

    Connection& connection() { return *connection_; }
    const QString& path() const { return path_; }
    qint64 messages();

private:
    QString path_;
    std::unique_ptr<Connection> connection_;
};

class StagedAdd;

// Hands every staged row to add, in the order staged. Raises ImportError when
// cancel is raised.
void FeedStaged(Connection& staging, StagedAdd& add, const std::atomic<bool>& cancel);

// Adds the staged messages the store lacks (the import's rule of what is
// the same message; see MessageMerger), inside the caller's transaction,
// and tells what it did. Raises ImportError when cancel is raised.
LoadReport AddStaged(Connection& store, Connection& staging, const std::atomic<bool>& cancel);

// Re-creates the store's tables and writes the staged rows as they are,
// inside the caller's transaction.
LoadReport ReplaceWithStaged(Connection& store, Connection& staging,
                             const std::atomic<bool>& cancel);

} // namespace trv
