#include "import/MessageMerger.h"

#include "document/SmsFields.h"
#include "import/ImportedMessage.h"
#include "store/AddressKey.h"
#include "store/Connection.h"
#include "store/ContactNames.h"
#include "store/ContentKey.h"

#include <QHashFunctions>

namespace trv {
namespace {

constexpr size_t HASH_SEED = 0x5bd1e995u;

// The date as the store's dateOrgStr spells it.
QString DateText(const ImportedMessage& message) {
    return message.oddDate ? *message.oddDate : QString::number(message.dateMs);
}

} // namespace

quint64 MessageHash(const QString& addressKey, QStringView date, qint64 folder, QStringView body) {
    return quint64(qHashMulti(HASH_SEED, addressKey, date, folder, body));
}

MessageMerger::MessageMerger(Connection& connection)
    : connection_(connection), insert_(connection.prepare(SyncSmsObj::GetInsertStr())),
      stored_(connection.prepare(QStringLiteral(
          "select address, dateOrgStr, typeTag, body from SmsTable where RecID = ?"))) {
    readStore();
    changed_ = ChangedHere::Read(connection);
}

void MessageMerger::readStore() {
    Statement rows = connection_.prepare(
        QStringLiteral("select RecID, address, dateOrgStr, typeTag, body, threadId from SmsTable"));
    while (rows.step()) {
        const QString key = keyOf(rows.text(1));
        const qint64 folder = rows.isNull(3) ? NO_FOLDER : rows.int64(3);
        const qint64 recId = rows.int64(0);
        index_.add(MessageHash(key, NormalDateText(rows.text(2)), folder, rows.text(4)), recId);
        lastStored_ = qMax(lastStored_, recId);
        const QString thread = rows.text(5);
        if (!threads_.contains(key))
            threads_.insert(key, thread);
        usedThreads_.insert(thread);
        bool numeric = false;
        const qint64 number = thread.toLongLong(&numeric);
        if (numeric && number > lastThread_)
            lastThread_ = number;
    }
    matched_.assign(size_t(lastStored_) + 1, false);
}

QString MessageMerger::keyOf(const QString& address) {
    auto found = keys_.find(address);
    if (found == keys_.end())
        found = keys_.insert(address, AddressKey(address));
    return found.value();
}

QString MessageMerger::threadFor(const QString& key, const QString& hint) {
    auto found = threads_.find(key);
    if (found != threads_.end())
        return found.value();
    // A phone's own number for the conversation, while no other is filed
    // under it; otherwise the next free number.
    QString thread = hint;
    if (thread.isEmpty() || usedThreads_.contains(thread)) {
        thread = QString::number(++lastThread_);
    } else {
        bool numeric = false;
        const qint64 number = thread.toLongLong(&numeric);
        if (numeric && number > lastThread_)
            lastThread_ = number;
    }
    usedThreads_.insert(thread);
    return threads_.insert(key, thread).value();
}

bool MessageMerger::sameAsStored(qint64 recId, const QString& key, const QString& date,
                                 const ImportedMessage& message) {
    stored_.reset();
    stored_.bind(1, recId);
    if (!stored_.step())
        return false;
    const qint64 folder = stored_.isNull(2) ? NO_FOLDER : stored_.int64(2);
    if (folder != message.folder || NormalDateText(stored_.text(1)) != date ||
        stored_.text(3) != message.body || keyOf(stored_.text(0)) != key)
        return false;
    if (recId <= lastStored_)
        matched_[size_t(recId)] = true;
    return true;
}

MessageMerger::Outcome MessageMerger::add(const ImportedMessage& message) {
    // One spelling of a group whatever file it came from.
    const QString address = StoredAddress(message.address);
    const QString key = keyOf(address);
    const QString date = DateText(message);
    const quint64 hash = MessageHash(key, date, message.folder, message.body);
    if (index_.find(hash, [&](qint64 recId) { return sameAsStored(recId, key, date, message); }))
        return Outcome::Stored;
    if (!changed_.isEmpty() &&
        changed_.contains(message.phoneId,
                          MessageContentKey(address, date, message.folder, message.body)))
        return Outcome::ChangedHere;

    row_.Reset();
    row_.address = address;
    row_.body = message.body;
    row_.SetField(int(SmsField::Date), date);
    if (message.folder != NO_FOLDER)
        row_.typeTag = QString::number(message.folder);
    row_.idStr = message.phoneId;
    row_.person = message.person;
    row_.read = message.read;
    row_.seen = message.seen;
    row_.status = message.status;
    row_.locked = message.locked;
    row_.protocol = message.protocol;
    row_.errorCode = message.errorCode;
    row_.replyPathPresent = message.replyPathPresent;
    row_.threadId = threadFor(key, message.threadHint);
    row_.BindInsert(insert_);
    insert_.run();
    index_.add(hash, connection_.lastInsertRowId());
    if (!message.contactName.isEmpty())
        names_.insert(key, {address, message.contactName});
    return Outcome::Added;
}

QMap<qint64, qint64> MessageMerger::unmatchedStored() {
    QMap<qint64, qint64> folders;
    Statement rows = connection_.prepare(
        QStringLiteral("select RecID, typeTag from SmsTable where RecID <= ? order by RecID"));
    rows.bind(1, lastStored_);
    while (rows.step()) {
        const qint64 recId = rows.int64(0);
        if (recId > 0 && !matched_[size_t(recId)])
            ++folders[rows.isNull(1) ? NO_FOLDER : rows.int64(1)];
    }
    return folders;
}

void MessageMerger::saveContactNames() {
    std::vector<NamedAddress> named;
    named.reserve(size_t(names_.size()));
    for (const auto& [address, name] : std::as_const(names_))
        named.emplace_back(address, name);
    PhoneKeys keys;
    SaveContactNames(connection_, named, keys);
}

} // namespace trv
