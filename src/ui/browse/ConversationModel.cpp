#include "ui/browse/ConversationModel.h"

#include "output/ConversationBubble.h"
#include "output/ConversationOrder.h"
#include "store/AddressKey.h"
#include "store/ConversationSource.h"
#include "store/MmsReader.h"
#include "store/PersonThreads.h"
#include "store/PhoneNumberKey.h"
#include "ui/browse/AttachmentText.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/ThumbnailCache.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

namespace trv {
namespace {

// A day row's text: the day in the user's language, or "No date".
QString DayRowText(const QString& day) {
    const QDate date = QDate::fromString(day, Qt::ISODate);
    return date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : DayCaption(day);
}

} // namespace

ConversationModel::ConversationModel(QObject* parent)
    : QAbstractListModel(parent), thumbnails_(new ThumbnailCache(this)) {}

ConversationModel::~ConversationModel() = default;

void ConversationModel::open(Connection& connection, const QString& number,
                             const QString& keyword) {
    close();
    beginResetModel();
    try {
        PhoneKeys keys;
        source_ = ConversationSource::OfPerson(connection, number, keys);
        mmsReader_ = std::make_unique<MmsReader>(connection);
        names_ = ReadContactNames(connection);
        group_ = AddressMembers(number).size() > 1;
        thumbnails_->setReader(
            [reader = mmsReader_.get()](qint64 partId) { return reader->bytes(partId); });
        if (!keyword.isEmpty())
            hits_ = PersonRecIds(connection, number, keyword, keys);
        number_ = number;
        keyword_ = keyword;
        std::vector<MessageRow> newest = source_->readOlder(FIRST_CHUNK);
        hitsRead_ = countHits(newest);
        readMms(newest);
        rows_.prepend(std::move(newest));
    } catch (...) {
        source_.reset();
        forgetMms();
        hits_.clear();
        rows_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void ConversationModel::close() {
    if (!source_ && rows_.count() == 0)
        return;
    beginResetModel();
    source_.reset();
    forgetMms();
    rows_.clear();
    hits_.clear();
    hitsRead_ = 0;
    number_.clear();
    keyword_.clear();
    endResetModel();
}

bool ConversationModel::canFetchOlder() const {
    return source_ && !source_->atStart();
}

int ConversationModel::fetchOlder(int count) {
    if (!canFetchOlder())
        return 0;
    std::vector<MessageRow> older = source_->readOlder(count);
    if (older.empty())
        return 0;
    hitsRead_ += countHits(older);
    readMms(older);
    const ConversationRows::Change change = rows_.plan(older);
    if (change.removedTop) {
        beginRemoveRows({}, 0, 0);
        rows_.dropTop();
        endRemoveRows();
    }
    beginInsertRows({}, 0, change.inserted - 1);
    rows_.putInFront(std::move(older));
    endInsertRows();
    return change.inserted - int(change.removedTop);
}

bool ConversationModel::isHit(qint64 recId) const {
    return std::binary_search(hits_.begin(), hits_.end(), recId);
}

int ConversationModel::countHits(const std::vector<MessageRow>& rows) const {
    if (hits_.empty())
        return 0;
    return int(std::count_if(rows.begin(), rows.end(),
                             [this](const MessageRow& row) { return isHit(row.recId); }));
}

void ConversationModel::forgetMms() {
    thumbnails_->setReader({});
    mmsReader_.reset();
    mms_.clear();
    names_ = ContactNameBook();
    group_ = false;
}

// One indexed look-up per row read; the parts' bytes stay in the store
// until a picture is drawn.
void ConversationModel::readMms(const std::vector<MessageRow>& rows) {
    for (const MessageRow& row : rows) {
        if (!mmsReader_->header(row.recId))
            continue;
        BubbleMms& shown = mms_[row.recId];
        for (MmsPart& part : mmsReader_->parts(row.recId))
            if (!isTextPart(part) && !isLayoutPart(part))
                shown.attachments.push_back(std::move(part));
        if (SideOf(row.typeTag) == ConversationSide::Own)
            continue;
        for (const MmsAddress& address : mmsReader_->addresses(row.recId))
            if (address.role == MMS_ROLE_FROM) {
                shown.sender = address.address;
                break;
            }
    }
}

const BubbleMms* ConversationModel::mms(int row) const {
    const MessageRow* at = message(row);
    if (!at)
        return nullptr;
    const auto found = mms_.constFind(at->recId);
    return found == mms_.constEnd() ? nullptr : &*found;
}

QString ConversationModel::detailText(int row) const {
    const BubbleMms* parts = mms(row);
    return MainQueryModel::detailText(message(row),
                                      parts ? parts->attachments : std::vector<MmsPart>{});
}

// In a group, the sender is named above the first bubble of each run of
// their messages.
QString ConversationModel::senderAbove(int row) const {
    if (!group_)
        return {};
    const BubbleMms* here = mms(row);
    if (!here || here->sender.isEmpty())
        return {};
    const BubbleMms* before = mms(row - 1);
    if (before && AddressKey(before->sender) == AddressKey(here->sender))
        return {};
    const QString name = names_.nameOf(here->sender);
    return name.isEmpty() ? here->sender : name;
}

const MessageRow* ConversationModel::message(int row) const {
    if (row < 0 || row >= rows_.count() || rows_.at(row).separator)
        return nullptr;
    return &rows_.at(row).message;
}

int ConversationModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant ConversationModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.count())
        return {};
    const ConversationRows::Row& row = rows_.at(index.row());
    const MessageRow& message = row.message;
    switch (role) {
    case Qt::DisplayRole:
        return row.separator ? DayRowText(row.day) : message.body;
    case Qt::ToolTipRole:
        return row.separator ? QVariant() : QVariant(message.dateStr);
    case DayRowRole:
        return row.separator;
    case OwnRole:
        return !row.separator && SideOf(message.typeTag) == ConversationSide::Own;
    case MarkRole:
        return row.separator ? QString() : MarkText(MarkOf(message.typeTag));
    case TimeRole:
        return TimeOf(message.dateStr);
    case RecIdRole:
        return message.recId;
    case HitRole:
        return !row.separator && isHit(message.recId);
    case KeywordRole:
        return !row.separator && isHit(message.recId) ? keyword_ : QString();
    case SenderRole:
        return row.separator ? QString() : senderAbove(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags ConversationModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rows_.count() || rows_.at(index.row()).separator)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace trv
