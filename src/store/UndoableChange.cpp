#include "store/UndoableChange.h"

#include "store/MmsTables.h"

#include <QStringList>
#include <sqlite3.h>

namespace trv {
namespace {

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

bool rowExists(Connection& connection, qint64 recId) {
    Statement query = connection.prepare(QStringLiteral("select 1 from SmsTable where RecID = ?"));
    query.bind(1, recId);
    return query.step();
}

// A deferred index build leaves rows at or below builtTo to the triggers, and
// the insert trigger indexes nothing while the build is pending: a message
// put back there is indexed here, or a search would no longer find it.
void indexPutBack(Connection& connection, qint64 recId) {
    Statement state = connection.prepare(
        QStringLiteral("select deferred, builtTo from SmsSearchState where id = 1 and exists "
                       "(select 1 from sqlite_master where name = 'SmsSearch')"));
    if (!state.step() || state.int64(0) == 0 || recId > state.int64(1))
        return;
    Statement index = connection.prepare(
        QStringLiteral("insert into SmsSearch (rowid, address, body) "
                       "select RecID, address, body from SmsTable where RecID = ?"));
    index.bind(1, recId);
    index.run();
}

bool hasSearchState(Connection& connection) {
    Statement query = connection.prepare(
        QStringLiteral("select 1 from sqlite_master where name = 'SmsSearchState'"));
    return query.step();
}

} // namespace

UndoableChange::UndoableChange(Connection& connection, QString description,
                               std::vector<qint64> recIds)
    : description_(std::move(description)), recIds_(std::move(recIds)) {
    // An MMS deleted keeps its parts where they are, for undo to bring back.
    setMmsAside(connection, recIds_);
    before_ = readRows(connection, recIds_);
}

void UndoableChange::recordAfter(Connection& connection) {
    after_ = readRows(connection, recIds_);
}

void UndoableChange::undo(Connection& connection) const {
    write(connection, before_);
}

void UndoableChange::redo(Connection& connection) const {
    write(connection, after_);
}

std::vector<UndoableChange::Row> UndoableChange::readRows(Connection& connection,
                                                          const std::vector<qint64>& recIds) {
    std::vector<Row> rows;
    rows.reserve(recIds.size());
    Statement query = connection.prepare(QStringLiteral("select * from SmsTable where RecID = ?"));
    for (qint64 recId : recIds) {
        query.reset();
        query.bind(1, recId);
        if (!query.step()) {
            rows.emplace_back();
            continue;
        }
        std::vector<Column> columns;
        for (int c = 0; c < query.columnCount(); ++c)
            columns.push_back(
                {QString::fromUtf8(sqlite3_column_name(query.handle(), c)), CopyColumn(query, c)});
        rows.emplace_back(std::move(columns));
    }
    return rows;
}

// Brings each message to the state to: a message still kept is rewritten in
// place, one that is gone is put back under its RecID, one that was not there
// is deleted.
void UndoableChange::write(Connection& connection, const std::vector<Row>& to) const {
    Transaction transaction(connection);
    const bool searchState = hasSearchState(connection);
    for (size_t i = 0; i < recIds_.size(); ++i) {
        const qint64 recId = recIds_[i];
        const Row& target = to[i];
        const bool exists = rowExists(connection, recId);
        if (!target) {
            if (exists) {
                Statement remove =
                    connection.prepare(QStringLiteral("delete from SmsTable where RecID = ?"));
                remove.bind(1, recId);
                remove.run();
            }
            continue;
        }
        QStringList names;
        for (const Column& column : *target)
            names << quoted(column.name);
        QString sql;
        if (exists) {
            sql = QStringLiteral("update SmsTable set ") + names.join(QLatin1String(" = ?, ")) +
                  QStringLiteral(" = ? where RecID = ?");
        } else {
            QStringList marks;
            for (qsizetype c = 0; c < names.size(); ++c)
                marks << QStringLiteral("?");
            sql = QStringLiteral("insert into SmsTable (") + names.join(QLatin1String(", ")) +
                  QStringLiteral(") values (") + marks.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        Statement statement = connection.prepare(sql);
        int index = 1;
        for (const Column& column : *target)
            BindValue(statement, index++, column.value);
        if (exists)
            statement.bind(index, recId);
        statement.run();
        if (!exists && searchState)
            indexPutBack(connection, recId);
    }
    transaction.commit();
}

} // namespace trv
