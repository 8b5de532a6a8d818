#include "store/SearchIndex.h"

#include <algorithm>
#include <sqlite3.h>

namespace trv {
namespace {

// External content: the index keeps trigrams only, the text stays in
// SmsTable. detail=none keeps no positions: about twice the text instead of
// five times; a LIKE still finds its candidates, and checks each.
constexpr char CREATE_INDEX[] =
    "create virtual table SmsSearch using fts5(address, body, content='SmsTable', "
    "content_rowid='RecID', tokenize='trigram', detail=none)";
constexpr char CREATE_STATE[] =
    "create table SmsSearchState (id INTEGER PRIMARY KEY CHECK (id = 1), "
    "builtTo INTEGER NOT NULL, deferred INTEGER NOT NULL)";
// A row above builtTo is not in the index: an edit or delete of it has
// nothing to take out. Inserts are indexed while no build is pending.
constexpr const char* CREATE_TRIGGERS[] = {
    "create trigger SmsSearch_insert after insert on SmsTable "
    "when (select deferred from SmsSearchState) = 0 begin "
    "insert into SmsSearch (rowid, address, body) values (new.RecID, new.address, new.body); "
    "update SmsSearchState set builtTo = new.RecID where builtTo < new.RecID; end",
    "create trigger SmsSearch_delete after delete on SmsTable "
    "when old.RecID <= (select builtTo from SmsSearchState) begin "
    "insert into SmsSearch (SmsSearch, rowid, address, body) "
    "values ('delete', old.RecID, old.address, old.body); end",
    "create trigger SmsSearch_update after update of address, body on SmsTable "
    "when old.RecID <= (select builtTo from SmsSearchState) begin "
    "insert into SmsSearch (SmsSearch, rowid, address, body) "
    "values ('delete', old.RecID, old.address, old.body); "
    "insert into SmsSearch (rowid, address, body) values (new.RecID, new.address, new.body); "
    "end",
};

bool HasIndex(Connection& connection) {
    Statement query = connection.prepare(QStringLiteral(
        "select count(*) from sqlite_master where name in ('SmsSearch', 'SmsSearchState')"));
    return query.step() && query.int64(0) == 2;
}

void CreateIndex(Connection& connection) {
    connection.exec(QLatin1String(CREATE_INDEX));
    connection.exec(QLatin1String(CREATE_STATE));
    connection.exec(QStringLiteral("insert into SmsSearchState values (1, 0, 1)"));
    for (const char* trigger : CREATE_TRIGGERS)
        connection.exec(QLatin1String(trigger));
}

qint64 ReadInt(Connection& connection, const char* sql) {
    Statement query = connection.prepare(QLatin1String(sql));
    return query.step() ? query.int64(0) : 0;
}

} // namespace

int SearchIndexState::percent() const {
    if (complete || lastRecId <= 0)
        return 100;
    return int(std::clamp(builtTo * 100 / lastRecId, qint64(0), qint64(99)));
}

void EnsureSearchIndex(Connection& connection) {
    if (HasIndex(connection))
        return;
    Transaction transaction(connection);
    // A store without messages gets its index with its tables.
    Statement table = connection.prepare(
        QStringLiteral("select count(*) from sqlite_master where name = 'SmsTable'"));
    if (table.step() && table.int64(0) == 1 && !HasIndex(connection))
        CreateIndex(connection);
    transaction.commit();
}

void RecreateSearchIndex(Connection& connection) {
    connection.exec(QStringLiteral("drop table if exists SmsSearch"));
    connection.exec(QStringLiteral("drop table if exists SmsSearchState"));
    CreateIndex(connection);
}

SearchIndexState ReadSearchIndexState(Connection& connection) {
    SearchIndexState state;
    if (!HasIndex(connection))
        return state;
    state.present = true;
    Statement query =
        connection.prepare(QStringLiteral("select builtTo, deferred from SmsSearchState"));
    if (!query.step())
        return state;
    state.builtTo = query.int64(0);
    state.complete = query.int64(1) == 0;
    state.lastRecId = ReadInt(connection, "select max(RecID) from SmsTable");
    return state;
}

SearchIndexState BuildSearchIndexStep(Connection& connection, int rows) {
    Transaction transaction(connection);
    SearchIndexState state = ReadSearchIndexState(connection);
    if (!state.present || state.complete)
        return state;
    Statement last = connection.prepare(QStringLiteral(
        "select max(RecID) from (select RecID from SmsTable where RecID > ? order by RecID "
        "limit ?)"));
    last.bind(1, state.builtTo).bind(2, qint64(rows));
    const qint64 upTo = last.step() && !last.isNull(0) ? last.int64(0) : state.builtTo;
    Statement insert = connection.prepare(QStringLiteral(
        "insert into SmsSearch (rowid, address, body) select RecID, address, body from "
        "SmsTable where RecID > ? and RecID <= ?"));
    insert.bind(1, state.builtTo).bind(2, upTo);
    insert.run();
    // Reaching the last message completes the index; from then on the
    // insert trigger indexes each new message.
    state.complete = upTo >= state.lastRecId;
    state.builtTo = state.complete ? std::max(upTo, state.lastRecId) : upTo;
    Statement update =
        connection.prepare(QStringLiteral("update SmsSearchState set builtTo = ?, deferred = ?"));
    update.bind(1, state.builtTo).bind(2, qint64(state.complete ? 0 : 1));
    update.run();
    transaction.commit();
    return state;
}

bool MergeSearchIndexStep(Connection& connection, int pages) {
    Transaction transaction(connection);
    const sqlite3_int64 before = sqlite3_total_changes64(connection.handle());
    // A negative count merges whatever parts there are, down to one.
    Statement merge = connection.prepare(
        QStringLiteral("insert into SmsSearch (SmsSearch, rank) values ('merge', ?)"));
    merge.bind(1, -qint64(std::max(pages, 1)));
    merge.run();
    transaction.commit();
    // The engine counts two changes or more when the command merged.
    return sqlite3_total_changes64(connection.handle()) - before >= 2;
}

} // namespace trv
