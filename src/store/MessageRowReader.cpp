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

MessageRowReader::MessageRowReader(Connection& connection, std::vector<qint64> recIds)
    : connection_(connection), recIds_(std::move(recIds)) {}

bool MessageRowReader::next(MessageRow& row) {
    while (nextInBatch_ >= batch_.size()) {
        if (nextId_ >= recIds_.size())
            return false;
        loadBatch();
    }
    row = std::move(batch_[nextInBatch_++]);
    return true;
}

void MessageRowReader::loadBatch() {
    const size_t end = std::min(recIds_.size(), nextId_ + BATCH_SIZE);
    batch_ = ReadMessageRows(connection_, recIds_.data() + nextId_, int(end - nextId_));
    nextId_ = end;
    nextInBatch_ = 0;
}

std::vector<MessageRow> ReadMessageRows(Connection& connection, const qint64* ids, int count) {
    std::vector<MessageRow> rows;
    if (count <= 0)
        return rows;
    QString sql = QStringLiteral("select %1 from SmsTable where RecID in (")
                      .arg(QLatin1String(MESSAGE_ROW_COLUMNS));
    for (int i = 0; i < count; ++i)
        sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    sql += QLatin1Char(')');
    Statement query = connection.prepare(sql);
    for (int i = 0; i < count; ++i)
        query.bind(i + 1, ids[i]);

    // The engine returns the rows in its own order; put them back in list order.
    QHash<qint64, MessageRow> found;
    found.reserve(count);
    while (query.step()) {
        MessageRow row;
        FillMessageRow(query, row);
        found.insert(row.recId, std::move(row));
    }
    rows.reserve(size_t(found.size()));
    for (int i = 0; i < count; ++i) {
        auto it = found.find(ids[i]);
        if (it != found.end())
            rows.push_back(std::move(*it));
    }
    return rows;
}

} // namespace trv
