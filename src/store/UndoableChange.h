#pragma once

#include "store/Connection.h"
#include "store/SqlValue.h"

#include <QString>
#include <optional>
#include <vector>

namespace trv {

// One edit or delete of messages, as it can be taken back and made again:
// each message's whole row (RecID, every column) before the change and
// after it, or nothing where the row was not there. Putting a state back
// writes SmsTable only; its triggers keep the full-text index and the
// stored tree counts in step, as they do for the change itself. An MMS's
// parts and addresses are set aside rather than deleted with its row, and
// stay in the store until the store is closed.
class UndoableChange {
public:
    // Reads the messages as they are now: the state undo() returns to.
    // description says what the change does ("Delete 1 message").
    UndoableChange(Connection& connection, QString description, std::vector<qint64> recIds);
    UndoableChange(UndoableChange&&) noexcept = default;
    UndoableChange& operator=(UndoableChange&&) noexcept = default;

    // Reads the messages again once the change is made: the state redo()
    // returns to.
    void recordAfter(Connection& connection);

    // Each runs in a transaction of its own: on a store error nothing
    // changed and the error goes on.
    void undo(Connection& connection) const;
    void redo(Connection& connection) const;

    const QString& description() const { return description_; }
    const std::vector<qint64>& recIds() const { return recIds_; }

private:
    struct Column {
        QString name;
        SqlValue value;
    };
    using Row = std::optional<std::vector<Column>>; // nothing: no such message
    static std::vector<Row> readRows(Connection& connection, const std::vector<qint64>& recIds);
    void write(Connection& connection, const std::vector<Row>& to) const;

    QString description_;
    std::vector<qint64> recIds_;
    std::vector<Row> before_;
    std::vector<Row> after_;
};

} // namespace trv
