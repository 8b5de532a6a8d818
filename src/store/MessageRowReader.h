#pragma once

#include "store/Connection.h"
#include "store/MessageRow.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

namespace trv {

// Fills row from a statement whose result columns are MESSAGE_ROW_COLUMNS.
void FillMessageRow(const Statement& statement, MessageRow& row);

// The columns the exports and the report print, as the store holds their
// text (UTF-8), so an export can write them without a detour through
// QString. typeTag is empty when the stored value is NULL.
struct OutputRow {
    qint64 recId = 0;
    QByteArray address;
    QByteArray body;
    QByteArray dateStr;
    std::optional<qint32> typeTag;
};

// Reads the rows of a list of RecIDs in list order, a batch at a time, so a
// long list never has all its text in memory at once. RecIDs that no longer
// exist are skipped. Used on the thread that owns the connection.
class MessageRowReader {
public:
    static constexpr int BATCH_SIZE = 256;

    // Which columns fill the rows: all of them, or only RecID, address,
    // body, dateStr and typeTag, which the exports and the report print.
    enum class Fields { All, Output };

    MessageRowReader(Connection& connection, std::vector<qint64> recIds,
                     Fields fields = Fields::All);
    // The next row in list order; false when the list is done. With
    // Fields::Output only recId, address, body, dateStr and typeTag are set.
    bool next(MessageRow& row);
    // The same with the text as stored; for Fields::Output only.
    bool next(OutputRow& row);
    // The 0-based list position of the row next() gave last.
    qsizetype position() const { return position_; }

    // A rising run of RecIDs that covers at most this many times its length
    // of the table is read by one range scan instead of lookups.
    static constexpr qint64 DENSE_SPAN_FACTOR = 3;

private:
    bool nextInBatch();
    void loadBatch();
    bool IsDenseRun(size_t begin, size_t end) const;
    template <typename Row> void loadRange(std::vector<Row>& batch, size_t begin, size_t end);
    template <typename Row> void loadLookup(std::vector<Row>& batch, size_t begin, size_t end);
    QString columns() const;

    Connection& connection_;
    std::vector<qint64> recIds_;
    Fields fields_;
    size_t nextId_ = 0;
    std::vector<MessageRow> batch_;      // Fields::All
    std::vector<OutputRow> outputBatch_; // Fields::Output
    std::vector<qsizetype> batchPositions_;
    size_t nextInBatch_ = 0;
    qsizetype position_ = -1;
    std::unique_ptr<Statement> rangeQuery_; // prepared on first use
};

} // namespace trv
