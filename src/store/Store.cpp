#include "store/Store.h"

#include "app/Settings.h"
#include "store/IndexBuild.h"
#include "store/MmsTables.h"
#include "store/StoreError.h"
#include "store/StoreRekey.h"
#include "store/StoreText.h"
#include "store/WorkingStoreOpen.h"

#include <QThread>

namespace trv {

Store::Store(QObject* parent, QByteArray key) : QObject(parent), fixedKey_(std::move(key)) {}

Store::~Store() {
    close();
}

QByteArray Store::key() const {
    return fixedKey_.isEmpty() ? StorePassword() : fixedKey_;
}

QByteArray Store::connectionKey() const {
    return connection_ ? connection_->rawKey() : key();
}

void Store::open(const QString& path, Role role) {
    close();
    keptLegacyCopy_.clear();
    // A working store the user cannot write is read as it is, like a backup.
    auto connection = role == Role::Working
                          ? OpenWorkingStore(path, key(), keptLegacyCopy_)
                          : Connection::Open(path, key(), Connection::Mode::Existing);
    connection_ = std::move(connection);
    role_ = role;
    Q_EMIT opened(path);
    buildSearchIndex();
}

void Store::changePassword(const QByteArray& newPassword) {
    Connection& own = connection();
    const QString path = own.path();
    // The builder's connection holds the old key; it goes on after.
    indexBuilder_.stop();
    RekeyStore(own, newPassword);
    fixedKey_ = newPassword;
    open(path, role_);
}

void Store::buildSearchIndex() {
    if (!connection_ || role_ != Role::Working || connection_->readOnly())
        return;
    if (StoreIndexesIncomplete(*connection_))
        indexBuilder_.start(connection_->path(), connection_->rawKey());
}

void Store::close() {
    if (!connection_)
        return;
    Q_EMIT aboutToClose();
    indexBuilder_.stop();
    // The edit history went with aboutToClose: what it kept of deleted MMS
    // is no longer needed. A failure here only defers that to the next open.
    if (role_ == Role::Working && !connection_->readOnly()) {
        try {
            purgeMmsSetAside(*connection_);
        } catch (const std::exception&) {
        }
    }
    connection_.reset();
}

Connection& Store::connection() {
    if (!connection_)
        throw StoreError(StoreText::tr("No store is open."));
    if (QThread::currentThread() != thread())
        throw StoreError(StoreText::tr("The store's connection belongs to another thread."));
    return *connection_;
}

std::unique_ptr<Connection> Store::openConnection() const {
    if (!connection_)
        throw StoreError(StoreText::tr("No store is open."));
    return Connection::Open(connection_->path(), connectionKey(), Connection::Mode::Existing);
}

} // namespace trv
