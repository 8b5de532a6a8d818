/*
 * Turns a list of RecIDs into rows in list order, loading up to BATCH_SIZE of them at a time.
 * next() hands out the current batch and, through nextInBatch(), has loadBatch() fetch another
 * when it is used up. loadBatch() reads a dense run by a range scan and other batches by lookup.
 * Either way the rows and batchPositions_ grow together, so one index serves both, and the
 * positions still count RecIDs that gave no row.
 */
#include "store/MessageRowReader.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QHash>
#include <QScopeGuard>
#include <sqlite3.h>

namespace trv {

// The numbers are places in MESSAGE_ROW_COLUMNS, so a column added in the middle there moves all
// the later ones here.
void FillMessageRow(const Statement& statement, MessageRow& row) {
    row.recId = statement.int64(0);
    row.modifyTag = static_cast<qint32>(statement.int64(1));
    row.address = statement.text(2);
    row.body = statement.text(3);
    row.dateStr = statement.text(4);
    row.dateOrgStr = statement.text(5);
    row.errorCode = statement.text(6);
    row.idStr = statement.text(7);
    row.locked = statement.text(8);
    row.person = statement.text(9);
    row.protocol = statement.text(10);
    row.read = statement.text(11);
    row.replyPathPresent = statement.text(12);
    row.seen = statement.text(13);
    row.status = statement.text(14);
    row.threadId = statement.text(15);
    row.typeTag =
        statement.isNull(16) ? std::nullopt : std::optional<qint32>(qint32(statement.int64(16)));
}

namespace {

// The columns of Fields::Output, in the order FillOutputRow reads them.
constexpr char OUTPUT_ROW_COLUMNS[] = "RecID, address, body, dateStr, typeTag";

// The text is asked for before its length, because sqlite3_column_text may convert the value and
// so change the byte count. QByteArray copies the bytes, which SQLite keeps only until the next
// step or reset.
QByteArray Utf8(const Statement& statement, int column) {
    const auto* text =
        reinterpret_cast<const char*>(sqlite3_column_text(statement.handle(), column));
    return QByteArray(text, sqlite3_column_bytes(statement.handle(), column));
}

// The two Fill and RecIdOf overloads let the loader templates work with either row type.
void Fill(const Statement& statement, MessageRow& row) {
    FillMessageRow(statement, row);
}

void Fill(const Statement& statement, OutputRow& row) {
    row.recId = statement.int64(0);
    row.address = Utf8(statement, 1);
    row.body = Utf8(statement, 2);
    row.dateStr = Utf8(statement, 3);
    row.typeTag =
        statement.isNull(4) ? std::nullopt : std::optional<qint32>(qint32(statement.int64(4)));
}

qint64 RecIdOf(const MessageRow& row) {
    return row.recId;
}
qint64 RecIdOf(const OutputRow& row) {
    return row.recId;
}

} // namespace

MessageRowReader::MessageRowReader(Connection& connection, std::vector<qint64> recIds,
                                   Fields fields)
    : connection_(connection), recIds_(std::move(recIds)), fields_(fields) {}

bool MessageRowReader::next(MessageRow& row) {
    // nextInBatch() only finds the row; taking it and moving nextInBatch_ on is left to the two
    // next() methods.
    if (!nextInBatch())
        return false;
    if (fields_ == Fields::All) {
        // Moved, not copied: each row of a batch is handed out once.
        row = std::move(batch_[nextInBatch_++]);
        return true;
    }
    // Only these five fields are assigned, so the others keep what the caller's row held before.
    OutputRow& output = outputBatch_[nextInBatch_++];
    row.recId = output.recId;
    row.address = QString::fromUtf8(output.address);
    row.body = QString::fromUtf8(output.body);
    row.dateStr = QString::fromUtf8(output.dateStr);
    row.typeTag = output.typeTag;
    return true;
}

bool MessageRowReader::next(OutputRow& row) {
    // With Fields::All the batches go to batch_ while outputBatch_ stays empty, so there would be
    // no row to take.
    if (fields_ != Fields::Output)
        throw StoreError(StoreText::tr("Rows as stored are read with the output columns only."));
    if (!nextInBatch())
        return false;
    row = std::move(outputBatch_[nextInBatch_++]);
    return true;
}

// Loads batches until one holds a row; sets the position of that row.
bool MessageRowReader::nextInBatch() {
    // A loop, since a batch whose RecIDs have all been deleted loads no row and the next one must
    // be tried.
    while (nextInBatch_ >= batchPositions_.size()) {
        if (nextId_ >= recIds_.size())
            return false;
        loadBatch();
    }
    position_ = batchPositions_[nextInBatch_];
    return true;
}

void MessageRowReader::loadBatch() {
    // A list of 600 RecIDs is read as 0 to 255, 256 to 511 and 512 to 599.
    const size_t end = std::min(recIds_.size(), nextId_ + BATCH_SIZE);
    // The connection takes its lock on every call; holding it for the whole
    // batch makes each of the many column reads a cheap re-entry.
    sqlite3_mutex* lock = sqlite3_db_mutex(connection_.handle());
    sqlite3_mutex_enter(lock);
    // Leaves the mutex also when a statement below throws.
    const auto unlock = qScopeGuard([lock] { sqlite3_mutex_leave(lock); });
    batchPositions_.clear();
    const bool dense = IsDenseRun(nextId_, end);
    if (fields_ == Fields::All) {
        batch_.clear();
        dense ? loadRange(batch_, nextId_, end) : loadLookup(batch_, nextId_, end);
    } else {
        outputBatch_.clear();
        dense ? loadRange(outputBatch_, nextId_, end) : loadLookup(outputBatch_, nextId_, end);
    }
    nextId_ = end;
    nextInBatch_ = 0;
}

QString MessageRowReader::columns() const {
    return QLatin1String(fields_ == Fields::All ? MESSAGE_ROW_COLUMNS : OUTPUT_ROW_COLUMNS);
}

// A whole table or a folder lists its RecIDs rising and close together; such
// a run is read in one pass over its stretch of the table, which is several
// times faster than looking each RecID up.
bool MessageRowReader::IsDenseRun(size_t begin, size_t end) const {
    // Equal or falling neighbours rule out the range scan, which meets each RecID once and in
    // rising order.
    for (size_t i = begin + 1; i < end; ++i) {
        if (recIds_[i] <= recIds_[i - 1])
            return false;
    }
    // 256 RecIDs from 1000 to 1700 span 701, within 256 * 3 = 768, and are scanned; from 1000 to
    // 1800 they span 801 and are looked up. The run must not be empty, which nextInBatch() sees
    // to.
    const qint64 span = recIds_[end - 1] - recIds_[begin] + 1;
    return span <= qint64(end - begin) * DENSE_SPAN_FACTOR;
}

template <typename Row>
void MessageRowReader::loadRange(std::vector<Row>& batch, size_t begin, size_t end) {
    // Kept for later batches: only the bounds differ, as the columns are fixed by fields_.
    if (!rangeQuery_) {
        rangeQuery_ = std::make_unique<Statement>(connection_.prepare(
            QStringLiteral("select %1 from SmsTable where RecID between ? and ? order by RecID")
                .arg(columns())));
    }
    Statement& query = *rangeQuery_;
    query.reset();
    query.bind(1, recIds_[begin]).bind(2, recIds_[end - 1]);
    // Walks the list and the table side by side. For 5, 7, 9 in the list and 5, 6, 9 in the table,
    // 5 is taken, 6 passed over as not asked for, 7 skipped on reaching 9, and 9 taken.
    size_t wanted = begin;
    while (wanted < end && query.step()) {
        const qint64 recId = query.int64(0);
        while (wanted < end && recIds_[wanted] < recId)
            ++wanted; // no longer in the table
        if (wanted < end && recIds_[wanted] == recId) {
            batch.emplace_back();
            Fill(query, batch.back());
            batchPositions_.push_back(qsizetype(wanted++));
        }
    }
    query.reset(); // ends the read at once
}

template <typename Row>
void MessageRowReader::loadLookup(std::vector<Row>& batch, size_t begin, size_t end) {
    const int count = int(end - begin);
    // The text has one placeholder per RecID, so it depends on the size of the batch and is
    // prepared anew each time.
    QString sql = QStringLiteral("select %1 from SmsTable where RecID in (").arg(columns());
    for (int i = 0; i < count; ++i)
        sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    sql += QLatin1Char(')');
    Statement query = connection_.prepare(sql);
    for (int i = 0; i < count; ++i)
        query.bind(i + 1, recIds_[begin + i]);

    // The engine returns the batch in its own order; put it back in list order.
    QHash<qint64, Row> found;
    found.reserve(count);
    while (query.step()) {
        Row row;
        Fill(query, row);
        found.insert(RecIdOf(row), std::move(row));
    }
    // Rows found as 4, 7, 9 for a list of 9, 4, 7 go out as 9, 4, 7. A RecID without a row is left
    // out, and i keeps the true list position of those after it.
    for (size_t i = begin; i < end; ++i) {
        auto it = found.find(recIds_[i]);
        if (it != found.end()) {
            batch.push_back(std::move(*it));
            batchPositions_.push_back(qsizetype(i));
        }
    }
}

// May return fewer rows than count, as deleted messages are skipped, so a caller must match rows
// by recId and not by index. The ids are copied and need to last only for the call.
std::vector<MessageRow> ReadMessageRows(Connection& connection, const qint64* ids, int count) {
    std::vector<MessageRow> rows;
    if (count <= 0)
        return rows;
    rows.reserve(size_t(count));
    MessageRowReader reader(connection, std::vector<qint64>(ids, ids + count));
    MessageRow row;
    // row can be used again after the move because next() assigns it whole with Fields::All.
    while (reader.next(row))
        rows.push_back(std::move(row));
    return rows;
}

} // namespace trv
