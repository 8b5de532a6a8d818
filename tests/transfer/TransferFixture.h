/*
 * Sets up stores for transfer tests and turns their contents into plain values that a test can
 * compare. Count and TerminalId answer single questions, while Rows flattens the message table
 * into one string per record, so two stores can be checked for equality with a readable difference
 * on failure.
 */
#pragma once

#include "TempHome.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

// A fresh store with both tables, in a temporary home, for transfer tests.
namespace transfertest {

inline const QByteArray kKey = "transfer-test-key";

struct StoreFixture {
    // Declared before the connection so that it is destroyed after it: the database closes before
    // its folder goes.
    TempHome home;
    std::unique_ptr<trv::Connection> db;

    StoreFixture() {
        db = trv::Connection::Open(home.file(QStringLiteral("TrvData.mdb")), kKey,
                                   trv::Connection::Mode::Create);
        trv::PrepareTables(*db);
    }
    QString file(const QString& name) const { return home.file(name); }
};

// Replaces any earlier content. The file is closed on return, so it can be read by path straight
// away.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Gives empty bytes both for an empty file and for one that cannot be opened.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A table name cannot be bound as a parameter, so it is pasted into the query and must be a plain
// identifier.
inline qint64 Count(trv::Connection& db, const char* table) {
    trv::Statement q = db.prepare(QStringLiteral("select count(*) from %1").arg(table));
    q.step();
    return q.int64(0);
}

inline QString TerminalId(trv::Connection& db) {
    trv::Statement q =
        db.prepare(QStringLiteral("select SmsTerId from SyncMainTable where RecID=1"));
    // The marker keeps a missing row apart from a row whose id is empty.
    return q.step() ? q.text(0) : QStringLiteral("<no row>");
}

// Each row in RecID order as "address|body|dateStr|dateOrgStr|threadId|typeTag|ModifyTag",
// typeTag "null" when NULL.
inline QStringList Rows(trv::Connection& db) {
    QStringList rows;
    trv::Statement q = db.prepare(QStringLiteral(
        "select address, body, dateStr, dateOrgStr, threadId, typeTag, ModifyTag from SmsTable "
        "order by RecID"));
    while (q.step()) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << q.text(c);
        // A NULL type is spelled out so that it cannot pass for the number 0.
        cells << (q.isNull(5) ? QStringLiteral("null") : QString::number(q.int64(5)));
        cells << QString::number(q.int64(6));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace transfertest
