#pragma once

#include "store/Connection.h"
#include "store/SearchIndexBuilder.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace trv {

// The program's store: which store file is open, and the connection of the
// thread that owns this object (the window's thread). Any other thread that
// touches the store opens a connection of its own with openConnection(), so
// no SQLite connection is ever shared between threads.
class Store : public QObject {
    Q_OBJECT
public:
    // An empty key means: read the StorePassword setting at each open.
    explicit Store(QObject* parent = nullptr, QByteArray key = {});
    ~Store() override;

    enum class Role {
        // A backup or another file: opened as it is. One written under
        // SQLCipher 3's settings is read in compatibility mode and never
        // rewritten; its index is used when it has a complete one.
        Other,
        // The working store: moved to today's settings once when earlier
        // builds wrote it, given a search index when it has none, and the
        // indexes it lacks built on a worker. One the user
        // cannot write is opened as Other is.
        Working,
    };

    // Closes whatever is open, then opens the store file at path. A file
    // that cannot be opened (missing, wrong password, not a store, damaged)
    // raises StoreError and leaves the store closed.
    void open(const QString& path, Role role = Role::Other);
    // Gives the open store file a new password in one step and opens it
    // again under it; from then on key() is that password. Raises
    // StoreError and keeps the old password on failure.
    void changePassword(const QByteArray& newPassword);
    // Builds on a worker what the working store's indexes lack: sort
    // indexes of an earlier build's store, a search index left incomplete by
    // a load. Does nothing for another file.
    void buildSearchIndex();
    // Reports the build of the search index.
    SearchIndexBuilder& searchIndexBuilder() { return indexBuilder_; }
    // Closes the store; queries and models bound to it let go first.
    void close();

    bool isOpen() const { return connection_ != nullptr; }
    // How the open store was opened.
    Role role() const { return role_; }
    QString filePath() const { return isOpen() ? connection_->path() : QString(); }
    QByteArray key() const;
    // The password the next open() uses (empty: the StorePassword setting).
    // The open file, if any, stays open under the key it was opened with.
    void setKey(const QByteArray& key) { fixedKey_ = key; }
    // The key that opens the open file again at once, for helper threads.
    QByteArray connectionKey() const;
    // Where the last open() kept a store it migrated; empty when it did not.
    const QString& keptLegacyCopy() const { return keptLegacyCopy_; }

    // The owning thread's connection. Raises StoreError when closed or when
    // called from another thread.
    Connection& connection();
    // A fresh connection to the open file, for a worker thread to own.
    std::unique_ptr<Connection> openConnection() const;

Q_SIGNALS:
    // Emitted before the connection closes: drop every statement now.
    void aboutToClose();
    void opened(const QString& path);

private:
    QByteArray fixedKey_;
    std::unique_ptr<Connection> connection_;
    QString keptLegacyCopy_;
    Role role_ = Role::Other;
    SearchIndexBuilder indexBuilder_;
};

} // namespace trv
