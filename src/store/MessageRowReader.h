#pragma once

#include "store/Connection.h"
#include "store/MessageRow.h"

#include <vector>

namespace trv {

// Fills row from a statement whose result columns are MESSAGE_ROW_COLUMNS.
void FillMessageRow(const Statement& statement, MessageRow& row);

// The rows of count RecIDs, in the order of the ids; ids that no longer
// exist are skipped. One statement, so keep count modest (a batch).
std::vector<MessageRow> ReadMessageRows(Connection& connection, const qint64* ids, int count);

// Reads the rows of a list of RecIDs in list order, a batch at a time, so a
// long list never has all its text in memory at once. RecIDs that no longer
// exist are skipped. Used on the thread that owns the connection.
class MessageRowReader {
public:
    static constexpr int BATCH_SIZE = 256;

    MessageRowReader(Connection& connection, std::vector<qint64> recIds);
    // The next row in list order; false when the list is done.
    bool next(MessageRow& row);

private:
    void loadBatch();

    Connection& connection_;
    std::vector<qint64> recIds_;
    size_t nextId_ = 0;
    std::vector<MessageRow> batch_;
    size_t nextInBatch_ = 0;
};

} // namespace trv
