#include "store/Store.h"

#include "app/Settings.h"
#include "store/ChangedHere.h"
#include "store/LegacyMigration.h"
#include "store/SearchIndex.h"
#include "store/StoreError.h"
#include "store/StoreRekey.h"
#include "store/StoreText.h"
#include "store/StoredCounts.h"
#include "store/UDataBaseFun.h"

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
    const QByteArray password = key();
    auto connection = Connection::Open(path, password, Connection::Mode::Existing);
    // A working store the user cannot write is read as it is, like a backup.
    const bool writable = role == Role::Working && !connection->readOnly();
    if (writable && connection->format() == CipherFormat::Legacy3) {
        keptLegacyCopy_ = MigrateLegacyStore(std::move(connection), password);
        connection = Connection::Open(path, password, Connection::Mode::Existing);
    }
    if (writable) {
        EnsureStoredCounts(*connection);
        EnsureChangedHereTable(*connection);
        // The sort indexes an earlier build did not make are added by the
        // builder: on a large store that takes a while.
        EnsureSearchIndex(*connection);
    }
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
    // A store without messages has no tables yet, and nothing to build.
    const SearchIndexState search = ReadSearchIndexState(*connection_);
    if (!SmsIndexesComplete(*connection_) || (search.present && !search.complete))
        indexBuilder_.start(connection_->path(), connection_->rawKey());
}

void Store::close() {
    if (!connection_)
        return;
    Q_EMIT aboutToClose();
    indexBuilder_.stop();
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
