/*
 * Gives the store tests a key, a whole-file reader, a row count and a one-line message insert.
 */
#pragma once

#include "store/Connection.h"
#include "store/Statement.h"

#include <QFile>
#include <QString>

// Small helpers shared by the store tests.
namespace storetest {

inline const QByteArray kKey = "ZebQul~+?-_:.,846";

// A file that cannot be opened gives the same empty array as an empty file.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline qint64 Count(trv::Connection& connection, const QString& table) {
    // The table name becomes part of the SQL text, since SQLite cannot bind a name.
    trv::Statement query = connection.prepare(QStringLiteral("select count(*) from ") + table);
    query.step();
    return query.int64(0);
}

inline void InsertSms(trv::Connection& connection, const QString& body) {
    trv::Statement insert =
        connection.prepare(QStringLiteral("insert into SmsTable (ModifyTag, body) values (0, ?)"));
    insert.bind(1, body);
    insert.run();
}

} // namespace storetest
