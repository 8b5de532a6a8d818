#include "ui/browse/MainQueryModel.h"

#include "store/EditHistory.h"
#include "store/MmsReader.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "ui/browse/AttachmentText.h"

namespace trv {
namespace {

constexpr qint32 RECEIVED = 1;

} // namespace

MainQueryModel::MainQueryModel(Store& store, QObject* parent)
    : QAbstractTableModel(parent), list_(store), store_(store) {
    list_.setAppendHooks({[this](int first, int last) { beginInsertRows({}, first, last); },
                          [this] { endInsertRows(); }});
    fetchTimer_.setSingleShot(true);
    fetchTimer_.setInterval(0);
    connect(&fetchTimer_, &QTimer::timeout, this, &MainQueryModel::fetchNextChunk);
}

MainQueryModel::~MainQueryModel() = default;

void MainQueryModel::forgetMarks() {
    mms_.reset();
    marks_.clear();
}

qint32 MainQueryModel::attachmentsOf(qint64 recId) const {
    const auto known = marks_.constFind(recId);
    if (known != marks_.constEnd())
        return *known;
    if (!store_.isOpen())
        return -1;
    if (!mms_)
        mms_ = std::make_unique<MmsReader>(store_.connection());
    const qint32 count = mms_->attachmentsOf(recId).value_or(-1);
    marks_.insert(recId, count);
    return count;
}

void MainQueryModel::ApplyFilter(const MessageScope& scope) {
    fetchTimer_.stop();
    beginResetModel();
    forgetMarks();
    indicatorRow_ = -1;
    readFailureReported_ = false;
    scope_ = scope;
    try {
        list_.open(scope, order_);
    } catch (...) {
        list_.close();
        endResetModel();
        throw;
    }
    endResetModel();
    if (list_.canFetchMore())
        fetchTimer_.start();
    else
        Q_EMIT listComplete();
}

std::optional<MessageOrder::Column> MainQueryModel::sortColumnOf(int section) {
    switch (section) {
    case StatusColumn:
        return MessageOrder::Column::Status;
    case NumberColumn:
        return MessageOrder::Column::Number;
    case DateColumn:
        return MessageOrder::Column::Date;
    default:
        return std::nullopt;
    }
}

int MainQueryModel::sectionOf(MessageOrder::Column column) {
    switch (column) {
    case MessageOrder::Column::Status:
        return StatusColumn;
    case MessageOrder::Column::Number:
        return NumberColumn;
    case MessageOrder::Column::Date:
        return DateColumn;
    case MessageOrder::Column::RecId:
        break;
    }
    return -1;
}

void MainQueryModel::close() {
    fetchTimer_.stop();
    beginResetModel();
    list_.close();
    forgetMarks();
    indicatorRow_ = -1;
    endResetModel();
}

bool MainQueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && list_.canFetchMore();
}

void MainQueryModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid())
        return;
    try {
        list_.fetchMore();
    } catch (const StoreError& error) {
        // The rows read so far stay; a later call tries the rest again.
        reportReadFailure(error);
    }
}

void MainQueryModel::reportReadFailure(const StoreError& error) {
    if (readFailureReported_)
        return;
    readFailureReported_ = true;
    Q_EMIT readFailed(error.message());
}

// One chunk per turn of the event loop keeps the window answering while a
// big folder fills in. A store error stops the chunks; a view at the end
// still asks for more.
void MainQueryModel::fetchNextChunk() {
    try {
        list_.fetchMore();
    } catch (const StoreError& error) {
        reportReadFailure(error);
        return;
    }
    if (list_.canFetchMore())
        fetchTimer_.start();
    else
        Q_EMIT listComplete();
}

const MessageRow* MainQueryModel::message(int row) {
    if (!list_.isOpen() || row < 0 || row >= list_.count())
        return nullptr;
    return &list_.row(row);
}

void MainQueryModel::setBody(int row, const QString& body) {
    recorded(row, tr("Edit Message"), [&] { list_.setBody(row, body); });
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void MainQueryModel::removeMessage(int row) {
    recorded(row, tr("Delete Message"), [&] { list_.removeFromStore(row); });
    beginRemoveRows({}, row, row);
    list_.forget(row);
    endRemoveRows();
}

void MainQueryModel::setIndicatorRow(int row) {
    const int old = indicatorRow_;
    indicatorRow_ = row;
    for (int r : {old, row})
        if (r >= 0 && r < rowCount())
            Q_EMIT headerDataChanged(Qt::Vertical, r, r);
}

QString MainQueryModel::statusLabel(std::optional<qint32> typeTag) {
    switch (typeTag.value_or(0)) {
    case 1:
        return tr("From");
    case 2:
        return tr("To");
    case 3:
        return tr("Drafts");
    case 4:
        return tr("Outbox");
    case 5:
        return tr("Failed");
    case 6:
        return tr("Queued");
    default:
        return {};
    }
}

QStringList MainQueryModel::detailLabels() {
    return {tr(" Number:"), tr("      Date:"), tr(" Content:")};
}

QString MainQueryModel::detailText(const MessageRow* row, const std::vector<MmsPart>& attachments) {
    const MessageRow empty;
    const MessageRow& r = row ? *row : empty;
    const QStringList labels = detailLabels();
    QString text = labels[0] + r.address + QLatin1Char('\n') + labels[1] + r.dateStr +
                   QLatin1Char('\n') + labels[2] + r.body;
    if (const QString list = AttachmentText::detailLines(attachments); !list.isEmpty())
        text += QLatin1Char('\n') + list;
    return text;
}

QString MainQueryModel::detailOf(int row) {
    const MessageRow* message = this->message(row);
    std::vector<MmsPart> attachments;
    try {
        if (message && attachmentsOf(message->recId) > 0)
            for (MmsPart& part : mms_->parts(message->recId))
                if (!isTextPart(part) && !isLayoutPart(part))
                    attachments.push_back(std::move(part));
    } catch (const StoreError& error) {
        reportReadFailure(error);
    }
    return detailText(message, attachments);
}

int MainQueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !list_.isOpen() ? 0 : list_.count();
}

int MainQueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MainQueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Rows are read on demand into the list's cache; a store that fails
    // here (painting) shows an empty cell rather than breaking the view.
    const MessageRow* found = nullptr;
    try {
        found = &const_cast<MessageList&>(list_).row(index.row());
    } catch (const StoreError& error) {
        const_cast<MainQueryModel*>(this)->reportReadFailure(error);
        return {};
    }
    const MessageRow& row = *found;
    if (role == ReceivedRole)
        return row.typeTag == RECEIVED;
    // An MMS is marked in its Content cell: the mark (drawn by the row
    // delegate) and, in full, the tool tip.
    const bool markCell =
        index.column() == ContentColumn && (role == MarkRole || role == Qt::ToolTipRole);
    if (role == AttachmentsRole || markCell) {
        qint32 attachments = -1;
        try {
            attachments = attachmentsOf(row.recId);
        } catch (const StoreError& error) {
            const_cast<MainQueryModel*>(this)->reportReadFailure(error);
        }
        if (role == AttachmentsRole)
            return attachments;
        if (attachments < 0)
            return {};
        return role == MarkRole ? AttachmentText::mark(attachments)
                                : AttachmentText::markInFull(attachments);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case StatusColumn:
        return statusLabel(row.typeTag);
    case NumberColumn:
        return row.address;
    case ContentColumn:
        return row.body;
    case DateColumn:
        return row.dateStr;
    default:
        return {};
    }
}

QVariant MainQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && section == indicatorRow_ ? QStringLiteral("\u25B6")
                                                                   : QVariant();
    if (role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return columnTitle(Column(section));
}

QString MainQueryModel::columnTitle(Column column) {
    switch (column) {
    case StatusColumn:
        return tr("Status");
    case NumberColumn:
        return tr("Number");
    case ContentColumn:
        return tr("Content");
    case DateColumn:
        return tr("Date");
    default:
        return {};
    }
}

Qt::ItemFlags MainQueryModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!readOnly_ && index.isValid() && index.column() == DateColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool MainQueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (readOnly_ || role != Qt::EditRole || !index.isValid() || index.column() != DateColumn ||
        index.row() >= rowCount())
        return false;
    recorded(index.row(), tr("Edit Date"),
             [&] { list_.setDateStr(index.row(), value.toString()); });
    Q_EMIT dataChanged(index, index);
    return true;
}

void MainQueryModel::recorded(int row, const QString& description,
                              const std::function<void()>& write) {
    if (!history_) {
        write();
        return;
    }
    UndoableChange change(store_.connection(), description, {list_.recId(row)});
    write();
    change.recordAfter(store_.connection());
    history_->push(std::move(change));
}

} // namespace trv
