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
    const bool create = mode == Mode::Create;
    if (!create && !info.isFile())
        throw StoreError(QStringLiteral("The store \"%1\" does not exist.").arg(path));
    // SQLite takes an empty file for an empty database and would write a
    // header into it: a file that is not a store is never written.
    if (!create && info.size() == 0)
        throw StoreError(QStringLiteral("\"%1\" is empty: it is not a store.").arg(path));
    if (create && info.exists())
        throw StoreError(QStringLiteral("Cannot create the store \"%1\": a file of that name "
                                        "already exists.")
                             .arg(path));
    if (key.isEmpty())
        throw StoreError(QStringLiteral("The store password is empty; a store is never kept "
                                        "unencrypted."));

    // A store the user cannot write is opened read-only without creating
    // anything beside it; one asked for read-only is opened so as usual.
    const bool cannotWrite = mode == Mode::Existing && CannotWrite(info);
    const bool unchanging = cannotWrite || mode == Mode::Unchanging;
    const bool readOnly = unchanging || mode == Mode::ReadOnly;
    const int flags = SQLITE_OPEN_FULLMUTEX |
                      (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (unchanging ? SQLITE_OPEN_URI : 0) | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray name = unchanging ? ReadOnlyUri(path) : Native(path).toUtf8();
    // A new file gets a salt of ours, so its raw key is known at once.
    const QByteArray salt = create ? NewCipherSalt() : ReadCipherSalt(path);
    std::unique_ptr<Connection> connection;
    bool keyed = false;
    for (const CipherFormat format : {CipherFormat::Current, CipherFormat::Legacy3}) {
        if (create && format != CipherFormat::Current)
            break;
        // A file too short to hold a salt is no store; the probe says so.
        const QByteArray rawKey =
            IsRawKey(key) || salt.isEmpty() ? key : DeriveRawKey(key, salt, format);
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
        connection.reset(new Connection(db, path, readOnly));
        if (rc != SQLITE_OK)
            throw StoreError(QStringLiteral("Cannot open the store \"%1\": %2")
                                 .arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
        connection->verifyEngine();
        if (connection->tryKey(rawKey, format)) {
            keyed = true;
            break;
        }
    }
    if (!keyed) {
        if (LooksLikePlainSqlite(path))
            throw StoreError(
                QStringLiteral("\"%1\" is an unencrypted database, not a store.").arg(path));
        throw WrongPasswordError(
            QStringLiteral("Cannot open the store \"%1\": the password is wrong, "
                           "or the file is not a store or is damaged.")
                .arg(path));
    }
    sqlite3* db = connection->handle();
    RegisterUnicodeLike(db);

    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (readOnly) {
        connection->exec(QStringLiteral("PRAGMA query_only = 1"));
    } else {
        // WAL lets the window read while a worker writes.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (create) {
        // An empty file is only made on the first write; write the header
        // now so the new store is a real, encrypted file.
        connection->exec(QStringLiteral("PRAGMA user_version = 0"));
    }
    return connection;
}

void Connection::verifyEngine() {
    // A wrong key is an answer here, not an event for the engine's log.
    sqlite3_exec(db_, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
    // A plain SQLite build would ignore the key and write in the clear, and
    // SQLCipher 3 knows neither today's settings nor full-text search.
    Statement version(db_, QStringLiteral("PRAGMA cipher_version"));
    const QString text = version.step() ? version.text(0) : QString();
    if (text.isEmpty())
        throw StoreError(QStringLiteral("The database engine does not encrypt; the store "
                                        "\"%1\" is not opened.")
                             .arg(path_));
    if (text.section(QLatin1Char('.'), 0, 0).toInt() < 4)
        throw StoreError(QStringLiteral("The database engine is SQLCipher %1; the store needs "
                                        "SQLCipher 4 or later.")
                             .arg(text));
}

bool Connection::tryKey(const QByteArray& rawKey, CipherFormat format) {
    // The key goes in as bytes, never inside statement text.
    if (sqlite3_key(db_, rawKey.constData(), int(rawKey.size())) != SQLITE_OK)
        throw StoreError(QStringLiteral("Cannot key the store \"%1\".").arg(path_));
    if (format == CipherFormat::Legacy3)
        exec(QStringLiteral("PRAGMA cipher_compatibility = 3"));
    try {
        Statement probe(db_, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        probe.step();
    } catch (const StoreError&) {
        return false;
    }
    format_ = format;
    rawKey_ = rawKey;
    return true;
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
