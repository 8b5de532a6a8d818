#pragma once

#include "app/WriteTargetGuard.h"
#include "store/CipherKey.h"
#include "store/Statement.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;

namespace trv {

// One keyed SQLCipher connection to a store file, used by one thread only.
// Opening proves that the engine encrypts and that the key reads the file
// before anything is written; a store is never made or opened in the clear.
// New files get SQLCipher 4's settings. A file written under SQLCipher 3's
// settings (by earlier builds) opens in compatibility mode and keeps them.
//
// A store the user cannot write (the file, or its folder, which must take
// the write-ahead log) is opened read-only: nothing is created beside it,
// and every write is refused with a message that says so.
class Connection {
public:
    enum class Mode {
        Existing, // the file must exist and be a store under this key
        Create,   // make a new, empty store (the file must not exist)
        ReadOnly, // an existing store, opened so nothing can write to it
        // Read an existing store and never write it: no lock, journal, -wal
        // or -shm file is made beside it (a backup the user keeps).
        Unchanging,
    };

    // key: the password, or a raw key from rawKey() of a connection to the
    // same file.
    static std::unique_ptr<Connection> Open(const QString& path, const QByteArray& key,
                                            Mode mode = Mode::Existing);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement prepare(const QString& sql) { return Statement(db_, sql); }
    // Runs fixed statement text (no outside values) with no result rows.
    void exec(const QString& sql);
    qint64 lastInsertRowId() const;

    const QString& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    // The message for a write refused because the store is read-only.
    static QString ReadOnlyText(const QString& path);
    sqlite3* handle() const { return db_; }
    CipherFormat format() const { return format_; }
    // The raw key that opened this file: opens it again with no derivation.
    const QByteArray& rawKey() const { return rawKey_; }

    // How long a statement waits for another connection's write lock.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

private:
    Connection(sqlite3* db, QString path, bool readOnly)
        : db_(db), path_(std::move(path)), inUse_(path_), readOnly_(readOnly) {}
    // True when the key reads the file under format's settings.
    bool tryKey(const QByteArray& rawKey, CipherFormat format);
    void verifyEngine();

    sqlite3* db_ = nullptr;
    QString path_;
    // No export or backup may replace the file, or one beside it, while open.
    ProtectedStore inUse_;
    bool readOnly_ = false;
    CipherFormat format_ = CipherFormat::Current;
    QByteArray rawKey_;
};

// Begins a write transaction and rolls it back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

} // namespace trv
