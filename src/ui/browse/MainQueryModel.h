#pragma once

#include "store/MessageList.h"
#include "store/MmsMessage.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

namespace trv {

class EditHistory;
class MmsReader;
class Store;
class StoreError;

// The message list MainQuery as the grid sees it: Status, Number, Content
// and Date, rows read lazily from the store. ReceivedRole tells the row's
// delegate which rows are received messages (the others are tinted); an
// MMS's Content cell carries its mark (MarkRole). Only the Date cell is
// editable; a committed edit is written to the store at once.
//
// A folder's first rows, or a keyword's first matches, are there as soon as
// ApplyFilter returns; the rest are appended (rowsInserted) in chunks on the event loop, or at once
// when a view scrolls to the end (fetchMore) or someone asks for the whole list.
class MainQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { StatusColumn, NumberColumn, ContentColumn, DateColumn, ColumnCount };
    // True for a received message.
    static constexpr int ReceivedRole = Qt::UserRole + 1;
    // An MMS's attachment count (0 for one of text alone); -1 for an SMS.
    static constexpr int AttachmentsRole = Qt::UserRole + 2;
    // The Content cell of an MMS: its mark, "MMS" or "MMS (2)"; none for an SMS.
    static constexpr int MarkRole = Qt::UserRole + 3;

    explicit MainQueryModel(Store& store, QObject* parent = nullptr);
    ~MainQueryModel() override;

    // Refills the list in the present order; a failure leaves it closed
    // (and empty) and goes on.
    void ApplyFilter(const MessageScope& scope);
    // The scope listed last.
    const MessageScope& scope() const { return scope_; }
    // The order of the next ApplyFilter (RecID order at first).
    void setOrder(MessageOrder order) { order_ = order; }
    MessageOrder order() const { return order_; }
    // The sort column of a header section; none for Content.
    static std::optional<MessageOrder::Column> sortColumnOf(int section);
    static int sectionOf(MessageOrder::Column column);
    void close();
    bool isOpen() const { return list_.isOpen(); }
    // Every row of the scope is listed: the row count is final.
    bool isComplete() const { return list_.isOpen() && !list_.canFetchMore(); }
    MessageList& list() { return list_; }

    // The row's message, or nullptr outside the list.
    const MessageRow* message(int row);
    void setBody(int row, const QString& body);
    void removeMessage(int row);
    // Edits and deletes are kept there for Undo; none keeps nothing.
    void setHistory(EditHistory* history) { history_ = history; }

    // The row the grid's indicator marks.
    void setIndicatorRow(int row);
    int indicatorRow() const { return indicatorRow_; }

    static QString statusLabel(std::optional<qint32> typeTag);
    // A column's title in the header.
    static QString columnTitle(Column column);
    // The three lines of the detail view, then an MMS's attachments; no
    // message gives the labels alone.
    static QString detailText(const MessageRow* row, const std::vector<MmsPart>& attachments = {});
    // The detail view's text of the row's message, its attachments read.
    QString detailOf(int row);
    // The labels that start the detail view's lines, as detailText() writes them.
    static QStringList detailLabels();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // While a transfer runs the list may be read but not edited.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // The list filled in on the event loop is complete.
    void listComplete();
    // The store refused rows of the listed scope (told once a list): what
    // was read stays listed, the rest is missing.
    void readFailed(const QString& message);

private:
    void fetchNextChunk();
    // The row's attachment count as AttachmentsRole gives it, remembered.
    qint32 attachmentsOf(qint64 recId) const;
    void forgetMarks();
    void reportReadFailure(const StoreError& error);
    // Runs write, keeping the row's message before and after it for Undo.
    void recorded(int row, const QString& description, const std::function<void()>& write);

    QTimer fetchTimer_; // lists the next chunk when the event loop is idle
    bool readOnly_ = false;
    bool readFailureReported_ = false; // the listed scope's failure was told
    MessageList list_;
    MessageScope scope_;
    MessageOrder order_;
    int indicatorRow_ = -1;
    Store& store_;
    EditHistory* history_ = nullptr; // the browser's
    // The MMS marks of the rows shown so far, read as they are painted.
    mutable std::unique_ptr<MmsReader> mms_;
    mutable QHash<qint64, qint32> marks_;
};

} // namespace trv
