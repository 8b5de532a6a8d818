#include "import/MessageMerger.h"

#include "import/ImportedMessage.h"
#include "store/AddressKey.h"
#include "store/Connection.h"
#include "store/ContactNames.h"
#include "transfer/SmsFields.h"

#include <QHashFunctions>

namespace trv {
namespace {

constexpr size_t HASH_SEED = 0x5bd1e995u;
constexpr qint64 NO_FOLDER = -1;

// The date as the store's dateOrgStr spells it.
QString DateText(qint64 ms) {
    return QString::number(ms);
}

// A stored date in the form the import writes ("0012" is 12 ms).
QString NormalDate(const QString& stored) {
    bool ok = false;
    const qint64 ms = QStringView(stored).trimmed().toLongLong(&ok, 10);
    return ok && ms >= 0 ? DateText(ms) : stored;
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
}

void MessageMerger::readStore() {
    Statement rows = connection_.prepare(
        QStringLiteral("select RecID, address, dateOrgStr, typeTag, body, threadId from SmsTable"));
    while (rows.step()) {
        const QString key = keyOf(rows.text(1));
        const qint64 folder = rows.isNull(3) ? NO_FOLDER : rows.int64(3);
        index_.add(MessageHash(key, NormalDate(rows.text(2)), folder, rows.text(4)), rows.int64(0));
        const QString thread = rows.text(5);
        if (!threads_.contains(key))
            threads_.insert(key, thread);
        bool numeric = false;
        const qint64 number = thread.toLongLong(&numeric);
        if (numeric && number > lastThread_)
            lastThread_ = number;
    }
}

QString MessageMerger::keyOf(const QString& address) {
    auto found = keys_.find(address);
    if (found == keys_.end())
        found = keys_.insert(address, AddressKey(address));
    return found.value();
}

QString MessageMerger::threadFor(const QString& key) {
    auto found = threads_.find(key);
    if (found == threads_.end())
        found = threads_.insert(key, QString::number(++lastThread_));
    return found.value();
}

bool MessageMerger::sameAsStored(qint64 recId, const QString& key, const ImportedMessage& message) {
    stored_.reset();
    stored_.bind(1, recId);
    if (!stored_.step())
        return false;
    return !stored_.isNull(2) && stored_.int64(2) == message.folder &&
           NormalDate(stored_.text(1)) == DateText(message.dateMs) &&
           stored_.text(3) == message.body && keyOf(stored_.text(0)) == key;
}

bool MessageMerger::merge(const ImportedMessage& message) {
    // One spelling of a group whatever file it came from.
    const QString address = StoredAddress(message.address);
    const QString key = keyOf(address);
    const QString date = DateText(message.dateMs);
    const quint64 hash = MessageHash(key, date, message.folder, message.body);
    if (index_.find(hash, [&](qint64 recId) { return sameAsStored(recId, key, message); }))
        return false;

    row_.Reset();
    row_.address = address;
    row_.body = message.body;
    row_.SetField(int(SmsField::Date), date);
    row_.typeTag = QString::number(message.folder);
    row_.read = message.read;
    row_.seen = message.seen;
    row_.status = message.status;
    row_.locked = message.locked;
    row_.protocol = message.protocol;
    row_.errorCode = message.errorCode;
    row_.replyPathPresent = message.replyPathPresent;
    row_.threadId = threadFor(key);
    row_.BindInsert(insert_);
    insert_.run();
    index_.add(hash, connection_.lastInsertRowId());
    if (!message.contactName.isEmpty())
        names_.insert(key, {address, message.contactName});
    return true;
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
