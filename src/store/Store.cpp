#include "store/Store.h"

#include "app/Settings.h"
#include "store/StoreError.h"

#include <QThread>

namespace trv {

Store::Store(QObject* parent, QByteArray key) : QObject(parent), fixedKey_(std::move(key)) {}

Store::~Store() {
    close();
}

QByteArray Store::key() const {
    return fixedKey_.isEmpty() ? StorePassword() : fixedKey_;
}

void Store::open(const QString& path) {
    close();
    connection_ = Connection::Open(path, key(), Connection::Mode::Existing);
    Q_EMIT opened(path);
}

void Store::close() {
    if (!connection_)
        return;
    Q_EMIT aboutToClose();
    connection_.reset();
}

Connection& Store::connection() {
    if (!connection_)
        throw StoreError(QStringLiteral("No store is open."));
    if (QThread::currentThread() != thread())
        throw StoreError(QStringLiteral("The store's connection belongs to another thread."));
    return *connection_;
}

std::unique_ptr<Connection> Store::openConnection() const {
    if (!connection_)
        throw StoreError(QStringLiteral("No store is open."));
    return Connection::Open(connection_->path(), key(), Connection::Mode::Existing);
}

} // namespace trv
