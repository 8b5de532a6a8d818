#include "store/Connection.h"

#include "store/StoreError.h"
#include "store/UnicodeLike.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace trv {
namespace {

// An unencrypted SQLite file starts with this header.
constexpr char PLAIN_SQLITE_HEADER[] = "SQLite format 3";

bool LooksLikePlainSqlite(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16).startsWith(PLAIN_SQLITE_HEADER);
}

QString Native(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

// The user cannot change the file, or cannot make the write-ahead log and
// its index beside it.
bool CannotWrite(const QFileInfo& info) {
    return !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
}

// A read-only open that creates nothing: without a log beside the file the
// store is opened as unchanging, so SQLite makes no "-wal" or "-shm" file;
// a log left by its owner is read as it is.
QByteArray ReadOnlyUri(const QString& path) {
    const bool logBeside = QFileInfo(path + QLatin1String("-wal")).size() > 0;
    return QUrl::fromLocalFile(Native(path)).toEncoded() +
           (logBeside ? "?mode=ro" : "?mode=ro&immutable=1");
}

} // namespace

std::unique_ptr<Connection> Connection::Open(const QString& path, const QByteArray& key,
                                             Mode mode) {
    const QFileInfo info(path);
    if (mode != Mode::Create && !info.isFile())
        throw StoreError(QStringLiteral("The store \"%1\" does not exist.").arg(path));
    // SQLite takes an empty file for an empty database and would write a
    // header into it: a file that is not a store is never written.
    if (mode != Mode::Create && info.size() == 0)
        throw StoreError(QStringLiteral("\"%1\" is empty: it is not a store.").arg(path));
    if (mode == Mode::Create && info.exists())
        throw StoreError(QStringLiteral("Cannot create the store \"%1\": a file of that name "
                                        "already exists.")
                             .arg(path));
    if (key.isEmpty())
        throw StoreError(QStringLiteral("The store password is empty; a store is never kept "
                                        "unencrypted."));

    const bool readOnly = mode == Mode::ReadOnly || (mode == Mode::Existing && CannotWrite(info));
    const int flags = SQLITE_OPEN_FULLMUTEX |
                      (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE) |
                      (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray name = readOnly ? ReadOnlyUri(path) : Native(path).toUtf8();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    std::unique_ptr<Connection> connection(new Connection(db, path, readOnly));
    if (rc != SQLITE_OK)
        throw StoreError(QStringLiteral("Cannot open the store \"%1\": %2")
                             .arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
    // The key goes in as bytes, never inside statement text.
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
        throw StoreError(QStringLiteral("Cannot key the store \"%1\".").arg(path));
    connection->verifyKey();
    RegisterUnicodeLike(db);

    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // WAL lets the window read while a worker writes.
    if (!readOnly)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (mode == Mode::Create) {
        // An empty file is only made on the first write; write the header
        // now so the new store is a real, encrypted file.
        connection->exec(QStringLiteral("PRAGMA user_version = 0"));
    }
    return connection;
}

void Connection::verifyKey() {
    // A plain SQLite build would ignore the key and write in the clear.
    {
        Statement version(db_, QStringLiteral("PRAGMA cipher_version"));
        if (!version.step() || version.text(0).isEmpty())
            throw StoreError(QStringLiteral("The database engine does not encrypt; the store "
                                            "\"%1\" is not opened.")
                                 .arg(path_));
    }
    try {
        Statement probe(db_, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        probe.step();
    } catch (const StoreError&) {
        if (LooksLikePlainSqlite(path_))
            throw StoreError(
                QStringLiteral("\"%1\" is an unencrypted database, not a store.").arg(path_));
        throw StoreError(QStringLiteral("Cannot open the store \"%1\": the password is wrong, "
                                        "or the file is not a store or is damaged.")
                             .arg(path_));
    }
}

Connection::~Connection() {
    // close_v2 waits for statements still held elsewhere to be finalized.
    sqlite3_close_v2(db_);
}

void Connection::exec(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        if ((sqlite3_errcode(db_) & 0xff) == SQLITE_READONLY)
            throw StoreError(ReadOnlyText(path_));
        throw StoreError(QStringLiteral("The store could not run a statement: %1").arg(reason));
    }
}

QString Connection::ReadOnlyText(const QString& path) {
    return QStringLiteral("The store \"%1\" is read-only (you may not write to it): nothing in "
                          "it was changed.")
        .arg(path);
}

qint64 Connection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    // IMMEDIATE takes the write lock now, so a second writer waits here
    // rather than failing half-way.
    connection_.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (open_)
        sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    connection_.exec(QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace trv
