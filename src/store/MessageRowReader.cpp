#include "store/MessageRowReader.h"

#include <QHash>

namespace trv {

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

void FillOutputRow(const Statement& statement, MessageRow& row) {
    row.recId = statement.int64(0);
    row.address = statement.text(1);
    row.body = statement.text(2);
    row.dateStr = statement.text(3);
    row.typeTag =
        statement.isNull(4) ? std::nullopt : std::optional<qint32>(qint32(statement.int64(4)));
}

} // namespace

MessageRowReader::MessageRowReader(Connection& connection, std::vector<qint64> recIds,
                                   Fields fields)
    : connection_(connection), recIds_(std::move(recIds)), fields_(fields) {}

bool MessageRowReader::next(MessageRow& row) {
    while (nextInBatch_ >= batch_.size()) {
        if (nextId_ >= recIds_.size())
            return false;
        loadBatch();
    }
    position_ = batchPositions_[nextInBatch_];
    row = std::move(batch_[nextInBatch_++]);
    return true;
}

void MessageRowReader::loadBatch() {
    const size_t end = std::min(recIds_.size(), nextId_ + BATCH_SIZE);
    batch_.clear();
    batchPositions_.clear();
    if (IsDenseRun(nextId_, end))
        loadRange(nextId_, end);
    else
        loadLookup(nextId_, end);
    nextId_ = end;
    nextInBatch_ = 0;
}

QString MessageRowReader::columns() const {
    return QLatin1String(fields_ == Fields::All ? MESSAGE_ROW_COLUMNS : OUTPUT_ROW_COLUMNS);
}

void MessageRowReader::fill(const Statement& statement, MessageRow& row) const {
    if (fields_ == Fields::All)
        FillMessageRow(statement, row);
    else
        FillOutputRow(statement, row);
}

// A whole table or a folder lists its RecIDs rising and close together; such
// a run is read in one pass over its stretch of the table, which is several
// times faster than looking each RecID up.
bool MessageRowReader::IsDenseRun(size_t begin, size_t end) const {
    for (size_t i = begin + 1; i < end; ++i) {
        if (recIds_[i] <= recIds_[i - 1])
            return false;
    }
    const qint64 span = recIds_[end - 1] - recIds_[begin] + 1;
    return span <= qint64(end - begin) * DENSE_SPAN_FACTOR;
}

void MessageRowReader::loadRange(size_t begin, size_t end) {
    if (!rangeQuery_) {
        rangeQuery_ = std::make_unique<Statement>(connection_.prepare(
            QStringLiteral("select %1 from SmsTable where RecID between ? and ? order by RecID")
                .arg(columns())));
    }
    Statement& query = *rangeQuery_;
    query.reset();
    query.bind(1, recIds_[begin]).bind(2, recIds_[end - 1]);
    size_t wanted = begin;
    while (wanted < end && query.step()) {
        const qint64 recId = query.int64(0);
        while (wanted < end && recIds_[wanted] < recId)
            ++wanted; // no longer in the table
        if (wanted < end && recIds_[wanted] == recId) {
            batch_.emplace_back();
            fill(query, batch_.back());
            batchPositions_.push_back(qsizetype(wanted++));
        }
    }
    query.reset(); // ends the read at once
}

void MessageRowReader::loadLookup(size_t begin, size_t end) {
    const int count = int(end - begin);
    QString sql = QStringLiteral("select %1 from SmsTable where RecID in (").arg(columns());
    for (int i = 0; i < count; ++i)
        sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    sql += QLatin1Char(')');
    Statement query = connection_.prepare(sql);
    for (int i = 0; i < count; ++i)
        query.bind(i + 1, recIds_[begin + i]);

    // The engine returns the batch in its own order; put it back in list order.
    QHash<qint64, MessageRow> found;
    found.reserve(count);
    while (query.step()) {
        MessageRow row;
        fill(query, row);
        found.insert(row.recId, std::move(row));
    }
    for (size_t i = begin; i < end; ++i) {
        auto it = found.find(recIds_[i]);
        if (it != found.end()) {
            batch_.push_back(std::move(*it));
            batchPositions_.push_back(qsizetype(i));
        }
    }
}

} // namespace trv
