#pragma once

#include "store/Connection.h"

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

    // Closes whatever is open, then opens the store file at path. A file
    // that cannot be opened (missing, wrong password, not a store, damaged)
    // raises StoreError and leaves the store closed.
    void open(const QString& path);
    // Closes the store; queries and models bound to it let go first.
    void close();

    bool isOpen() const { return connection_ != nullptr; }
    QString filePath() const { return isOpen() ? connection_->path() : QString(); }
    QByteArray key() const;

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
};

} // namespace trv
