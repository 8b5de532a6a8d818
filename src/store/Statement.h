#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace trv {

// One prepared statement of one connection; used on that connection's thread.
// Values are always bound, never spliced into the statement's text.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQLite.
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, qint64 value);
    Statement& bindNull(int index);
    // Bytes as a blob (copied), and a blob of size zero bytes to be written
    // in place later (sqlite3_blob_open), so large values are never whole in
    // memory.
    Statement& bindBlob(int index, const QByteArray& bytes);
    Statement& bindZeroBlob(int index, qint64 size);

    // Runs to the next row: true while a row is there, false when done.
    bool step();
    // Runs a statement that returns no rows to its end.
    void run();
    // Back to the start with the bindings kept.
    void reset();
    void clearBindings();

    QString text(int column) const;
    qint64 int64(int column) const;
    QByteArray blob(int column) const;
    bool isNull(int column) const;
    int columnCount() const;

    sqlite3_stmt* handle() const { return stmt_; }

private:
    void check(int rc, const char* what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace trv
