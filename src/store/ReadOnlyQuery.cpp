/*
 * Compiles the text and then whatever follows its first statement, so that only a lone statement
 * which SQLite itself reports as reading is handed to the caller.
 */
#include "store/ReadOnlyQuery.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <sqlite3.h>

namespace trv {

Statement PrepareReadOnlyQuery(Connection& connection, const QString& sql) {
    Statement statement = connection.prepare(sql);
    const char* tail = nullptr;
    {
        // Where the first statement ends: only spaces and comments may follow.
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* first = nullptr;
        sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &first, &tail);
        sqlite3_finalize(first);
        const QByteArray rest = tail ? QByteArray(tail) : QByteArray();
        sqlite3_stmt* second = nullptr;
        const char* ignored = nullptr;
        // SQLite returns SQLITE_OK and leaves second null when rest is blank or a comment, so
        // "select 1; -- x" passes, while "select 1; select 2" is refused.
        const int rc = sqlite3_prepare_v2(connection.handle(), rest.constData(), int(rest.size()),
                                          &second, &ignored);
        const bool more = rc != SQLITE_OK || second != nullptr;
        sqlite3_finalize(second);
        if (more)
            throw StoreError(StoreText::tr("Give one statement only."));
    }
    // Blank or comment-only text gets this far without an error.
    if (!statement.handle())
        throw StoreError(StoreText::tr("No statement given."));
    if (!sqlite3_stmt_readonly(statement.handle()))
        throw StoreError(StoreText::tr("Only a statement that reads is run here."));
    return statement;
}

} // namespace trv
