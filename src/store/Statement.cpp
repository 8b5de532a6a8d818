#include "store/Statement.h"

#include "store/Connection.h"
#include "store/StoreError.h"
#include "store/StoreText.h"

#include <sqlite3.h>
#include <utility>

namespace trv {
namespace {

// What check() failed to do, as the middle of its sentence.
constexpr char BIND_A_VALUE[] = QT_TRANSLATE_NOOP("Store", "bind a value");

} // namespace

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before finalizing, while it still describes this failure.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw StoreError(StoreText::tr("The store could not prepare a statement: %1").arg(reason));
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// The source is left with null handles; finalizing null does nothing, so its destructor has no
// effect on the moved statement.
Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void Statement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK)
        throw StoreError(StoreText::tr("The store refused to %1: %2")
                             .arg(StoreText::tr(what), QString::fromUtf8(sqlite3_errmsg(db_))));
}

Statement& Statement::bind(int index, const QString& value) {
    // Null QStrings become empty text: the phone's missing values are stored
    // as empty text, never as NULL.
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this returns.
    check(sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT),
          BIND_A_VALUE);
    return *this;
}

Statement& Statement::bind(int index, qint64 value) {
    check(sqlite3_bind_int64(stmt_, index, value), BIND_A_VALUE);
    return *this;
}

Statement& Statement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index), BIND_A_VALUE);
    return *this;
}

Statement& Statement::bindBlob(int index, const QByteArray& bytes) {
    check(sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                              SQLITE_TRANSIENT),
          BIND_A_VALUE);
    return *this;
}

Statement& Statement::bindZeroBlob(int index, qint64 size) {
    check(sqlite3_bind_zeroblob64(stmt_, index, sqlite3_uint64(size)), BIND_A_VALUE);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(stmt_);
    // The low byte is the primary code: an extended one such as 1032 (8 + 4 * 256) gives 8,
    // SQLITE_READONLY.
    if ((rc & 0xff) == SQLITE_READONLY)
        throw StoreError(
            Connection::ReadOnlyText(QString::fromUtf8(sqlite3_db_filename(db_, "main"))));
    throw StoreError(StoreText::tr("The store could not run a statement: %1").arg(reason));
}

void Statement::run() {
    while (step()) {
    }
    sqlite3_reset(stmt_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
}

void Statement::clearBindings() {
    sqlite3_clear_bindings(stmt_);
}

QString Statement::text(int column) const {
    // The text is fetched before its size, because the conversion to UTF-8 settles the byte count.
    // A NULL column gives no data and size 0, hence a null QString.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

qint64 Statement::int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

QByteArray Statement::blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

} // namespace trv
