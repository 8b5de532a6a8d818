#include "store/SortedListCursor.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <algorithm>
#include <sqlite3.h>

namespace trv {
namespace {

// The sorted columns by name: the only column text a sort puts into a
// statement.
QString KeyColumn(MessageOrder::Column column) {
    switch (column) {
    case MessageOrder::Column::Date:
        return QStringLiteral("dateStr");
    case MessageOrder::Column::Number:
        return QStringLiteral("address");
    case MessageOrder::Column::Status:
        return QStringLiteral("typeTag");
    case MessageOrder::Column::RecId:
        break;
    }
    throw StoreError(StoreText::tr("A list in RecID order has no sort column."));
}

// The scope's own condition, its value bound as ?1; a person's further
// threads as ?5, ?6 and on, after the key, the RecID and the limit.
QString ScopeCondition(MessageScope::Kind kind, qsizetype threads = 1) {
    switch (kind) {
    case MessageScope::Kind::Folder:
        return QStringLiteral("typeTag = ?1");
    case MessageScope::Kind::Thread:
        return QStringLiteral("threadId = ?1");
    case MessageScope::Kind::Threads: {
        QString condition = QStringLiteral("threadId in (?1");
        for (qsizetype n = 1; n < threads; ++n)
            condition += QStringLiteral(", ?") + QString::number(4 + n);
        return condition + QLatin1Char(')');
    }
    case MessageScope::Kind::All:
        break;
    }
    return {};
}

bool HasIndex(Connection& connection, const QString& name) {
    Statement query = connection.prepare(
        QStringLiteral("select 1 from sqlite_master where type = 'index' and name = ?"));
    query.bind(1, name);
    return query.step();
}

} // namespace

SortedListCursor::SortedListCursor(Connection& connection, const MessageScope& scope,
                                   MessageOrder order, std::optional<std::vector<qint64>> within)
    : scope_(scope), order_(order), within_(std::move(within)) {
    KeyColumn(order.column); // refuses RecID order
    // No index walks several threads in one order: a person's threads are
    // read in one sorted statement, as a store without the index is.
    indexed_ = scope.kind != MessageScope::Kind::Threads &&
               HasIndex(connection, IndexName(scope.kind, order.column));
}

QString SortedListCursor::IndexName(MessageScope::Kind kind, MessageOrder::Column column) {
    const bool byStatus = column == MessageOrder::Column::Status;
    switch (kind) {
    case MessageScope::Kind::All:
        return QStringLiteral("SmsTable_") + KeyColumn(column);
    case MessageScope::Kind::Folder:
        // A folder's messages share their type: in RecID order.
        return byStatus ? QStringLiteral("SmsTable_typeTag")
                        : QStringLiteral("SmsTable_typeTag_") + KeyColumn(column);
    case MessageScope::Kind::Thread:
    case MessageScope::Kind::Threads:
        // The conversation index holds the address.
        return column == MessageOrder::Column::Number
                   ? QStringLiteral("SmsTable_threadId")
                   : QStringLiteral("SmsTable_threadId_") + KeyColumn(column);
    }
    return {};
}

// The three statements of a chunk, each of one phase of the order:
//   Ties:    the rows of one key value after a RecID, in RecID order;
//   After:   the rows whose key comes after a value, in key then RecID order;
//   NotNull: all rows with a key, in key then RecID order.
// ?1 the scope's value, ?2 the key, ?3 the RecID, ?4 the limit.
QString SortedListCursor::Sql(MessageScope::Kind kind, MessageOrder order, Step step) {
    const QString key = KeyColumn(order.column);
    const QString direction = order.descending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QStringList conditions;
    if (const QString scope = ScopeCondition(kind); !scope.isEmpty())
        conditions << scope;
    QString orderBy = key + direction + QStringLiteral(", RecID") + direction;
    switch (step) {
    case Step::Ties:
        conditions << key + QStringLiteral(" is ?2")
                   << (order.descending ? QStringLiteral("RecID < ?3")
                                        : QStringLiteral("RecID > ?3"));
        orderBy = QStringLiteral("RecID") + direction;
        break;
    case Step::After:
        conditions << key + (order.descending ? QStringLiteral(" < ?2") : QStringLiteral(" > ?2"));
        break;
    case Step::NotNull:
        conditions << key + QStringLiteral(" is not null");
        break;
    }
    return QStringLiteral("select RecID, %1 from SmsTable where %2 order by %3 limit ?4")
        .arg(key, conditions.join(QStringLiteral(" and ")), orderBy);
}

QStringList SortedListCursor::ChunkStatements(MessageScope::Kind kind, MessageOrder order) {
    return {Sql(kind, order, Step::Ties), Sql(kind, order, Step::After),
            Sql(kind, order, Step::NotNull)};
}

void SortedListCursor::bindScope(Statement& query) const {
    if (scope_.kind == MessageScope::Kind::Folder)
        query.bind(1, scope_.typeTag);
    else if (scope_.kind == MessageScope::Kind::Thread)
        query.bind(1, scope_.threadId);
    else if (scope_.kind == MessageScope::Kind::Threads)
        for (qsizetype n = 0; n < scope_.threadIds.size(); ++n)
            query.bind(n == 0 ? 1 : int(4 + n), scope_.threadIds[n]);
}

void SortedListCursor::keep(qint64 id) {
    if (!within_ || std::binary_search(within_->begin(), within_->end(), id))
        buffer_.push_back(id);
}

int SortedListCursor::run(Connection& connection, const Phase& phase, const SqlValue& key,
                          int limit) {
    Statement query = connection.prepare(Sql(scope_.kind, order_, phase.step));
    bindScope(query);
    if (phase.step != Step::NotNull) {
        if (phase.keyNull)
            query.bindNull(2);
        else
            BindValue(query, 2, key);
    }
    if (phase.step == Step::Ties)
        query.bind(3, phase.recId);
    query.bind(4, qint64(limit));
    int read = 0;
    while (query.step()) {
        ++read;
        lastRecId_ = query.int64(0);
        keep(lastRecId_);
        // The next chunk starts after the last row of a phase cut short by
        // the limit; a phase read to its end leaves the cursor at the next.
        if (read == limit)
            lastKey_ = query.isNull(1) ? SqlValue() : CopyColumn(query, 1);
    }
    if (read > 0)
        started_ = true;
    return read;
}

// Reads the next rows of the order, phase after phase from where the
// last chunk ended. NULL keys come first ascending and last descending, as
// the store sorts them.
void SortedListCursor::refill(Connection& connection, int rows) {
    buffer_.clear();
    next_ = 0;
    if (!indexed_) {
        readAll(connection);
        return;
    }
    constexpr qint64 LAST = std::numeric_limits<qint64>::max();
    const SqlValue key = std::move(lastKey_);
    const bool keyNull = !key;
    std::vector<Phase> phases;
    if (!order_.descending) {
        phases = {{Step::Ties, keyNull, lastRecId_}, {keyNull ? Step::NotNull : Step::After}};
    } else if (!started_) {
        phases = {{Step::NotNull}, {Step::Ties, true, LAST}};
    } else if (!keyNull) {
        phases = {{Step::Ties, false, lastRecId_}, {Step::After}, {Step::Ties, true, LAST}};
    } else {
        phases = {{Step::Ties, true, lastRecId_}};
    }
    int remaining = rows;
    for (const Phase& phase : phases) {
        remaining -= run(connection, phase, key, remaining);
        if (remaining == 0)
            return;
    }
    drained_ = true;
}

// Without the index, one statement sorts the scope's whole list.
void SortedListCursor::readAll(Connection& connection) {
    const QString key = KeyColumn(order_.column);
    const QString direction = order_.descending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    const QString scope = ScopeCondition(scope_.kind, scope_.threadIds.size());
    Statement query = connection.prepare(
        QStringLiteral("select RecID from SmsTable%1 order by %2%3, RecID%3")
            .arg(scope.isEmpty() ? QString() : QStringLiteral(" where ") + scope, key, direction));
    bindScope(query);
    while (query.step())
        keep(query.int64(0));
    drained_ = true;
}

bool SortedListCursor::atEnd() const {
    return drained_ && next_ >= buffer_.size();
}

int SortedListCursor::fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) {
    int added = 0;
    while (added < maxRows) {
        if (next_ >= buffer_.size()) {
            if (drained_)
                break;
            // No more than asked for, so a first screen reads no more.
            refill(connection, std::min(BATCH, maxRows - added));
            continue;
        }
        const size_t take = std::min(buffer_.size() - next_, size_t(maxRows - added));
        ids.insert(ids.end(), buffer_.begin() + qsizetype(next_),
                   buffer_.begin() + qsizetype(next_ + take));
        next_ += take;
        added += int(take);
    }
    return added;
}

size_t SortedListCursor::memoryBytes() const {
    return sizeof(*this) + buffer_.capacity() * sizeof(qint64) +
           (within_ ? within_->capacity() * sizeof(qint64) : 0);
}

} // namespace trv
