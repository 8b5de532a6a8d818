#include "import/MessageMerger.h"

#include "document/SmsFields.h"
#include "import/ImportedMessage.h"
#include "store/AddressKey.h"
#include "store/Connection.h"
#include "store/ContactNames.h"
#include "store/ContentKey.h"
#include "store/MmsTables.h"

#include <QHashFunctions>
#include <algorithm>

namespace trv {
namespace {

constexpr size_t HASH_SEED = 0x5bd1e995u;

// The date as the store's dateOrgStr spells it.
QString DateText(const ImportedMessage& message) {
    return message.oddDate ? *message.oddDate : QString::number(message.dateMs);
}

QString NormalDate(const QString& stored) {
    return NormalDateText(stored);
}

// The phone's stand-in for the owner's own number in a sent MMS.
bool IsOwnAddressToken(const QString& address) {
    return address.isEmpty() || address == QLatin1String("insert-address-token");
}

// A part the store keeps bytes for, or will once the backup's file is read.
bool HasBytes(const ImportedPart& part, qint64 cap) {
    return (!part.part.unreadable && !part.bytes.isEmpty() && part.bytes.size() <= cap) ||
           !part.dataFile.isEmpty();
}

// The name a backup's file is matched by: its last component.
QString FileKey(const QString& path) {
    return path.section(QLatin1Char('/'), -1);
}

// Makes the MMS tables before the statements that use them are prepared.
Connection& WithMmsTables(Connection& connection) {
    ensureMmsTables(connection);
    return connection;
}

} // namespace

qint64 importedCompleteness(const ImportedMessage& message, qint64 partCap) {
    return std::count_if(message.parts.begin(), message.parts.end(),
                         [&](const ImportedPart& part) { return HasBytes(part, partCap); });
}

quint64 MessageHash(const QString& addressKey, QStringView date, qint64 folder, QStringView body) {
    return quint64(qHashMulti(HASH_SEED, addressKey, date, folder, body));
}

MessageMerger::MessageMerger(Connection& connection, qint64 partCap)
    : connection_(WithMmsTables(connection)),
      insert_(connection.prepare(SyncSmsObj::GetInsertStr())),
      stored_(connection.prepare(QStringLiteral(
          "select address, dateOrgStr, typeTag, body from SmsTable where RecID = ?"))),
      writer_(connection, partCap),
      storedMms_(connection.prepare(QStringLiteral(
          "select s.dateOrgStr, s.typeTag, s.body, s.address, (select mId from MmsMessages m "
          "where m.RecID = s.RecID) from SmsTable s where s.RecID = ?"))),
      completeness_(connection.prepare(QStringLiteral(
          "select count(*) from MmsParts where RecID = ? and unreadable = 0 and size > 0"))) {
    readStoredMms();
    readStore();
    changed_ = ChangedHere::Read(connection);
}

void MessageMerger::readStoredMms() {
    Statement rows = connection_.prepare(QStringLiteral(
        "select m.RecID, m.mId, s.dateOrgStr, s.typeTag, s.body, s.address from MmsMessages m "
        "join SmsTable s on s.RecID = m.RecID"));
    while (rows.step()) {
        const qint64 recId = rows.int64(0);
        const QString set = addressSetOf(rows.text(5).split(QLatin1Char('~')));
        const qint64 folder = rows.isNull(3) ? NO_FOLDER : rows.int64(3);
        rememberMms(recId, rows.text(1),
                    MessageHash(set, NormalDate(rows.text(2)), folder, rows.text(4)));
    }
}

void MessageMerger::readStore() {
    Statement rows = connection_.prepare(
        QStringLiteral("select RecID, address, dateOrgStr, typeTag, body, threadId from SmsTable"));
    while (rows.step()) {
        const QString key = keyOf(rows.text(1));
        const qint64 folder = rows.isNull(3) ? NO_FOLDER : rows.int64(3);
        const qint64 recId = rows.int64(0);
        if (!mmsRows_.contains(recId))
            index_.add(MessageHash(key, NormalDate(rows.text(2)), folder, rows.text(4)), recId);
        lastStored_ = qMax(lastStored_, recId);
        if (recId > 0) {
            ++storedByFolder_[folder];
            if (mmsRows_.contains(recId)) {
                ++storedMmsByFolder_[folder];
                storedMmsFolder_.insert(recId, folder);
            }
        }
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

QString MessageMerger::addressSetOf(const QStringList& addresses) {
    QStringList keys;
    for (const QString& address : addresses)
        if (!IsOwnAddressToken(address))
            keys << keyOf(address);
    keys.sort();
    keys.removeDuplicates();
    return keys.join(QLatin1Char('~'));
}

// The sender of a received MMS, the recipients of any other: the owner's
// own number stands in the other roles under as many spellings as there
// are backup apps.
QString MessageMerger::addressSetOf(const ImportedMessage& message) {
    return addressSetOf(message.address.split(QLatin1Char('~')));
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

bool MessageMerger::sameAsStored(qint64 recId, const QString& key, const ImportedMessage& message) {
    stored_.reset();
    stored_.bind(1, recId);
    if (!stored_.step())
        return false;
    const qint64 folder = stored_.isNull(2) ? NO_FOLDER : stored_.int64(2);
    if (folder != message.folder || NormalDate(stored_.text(1)) != DateText(message) ||
        stored_.text(3) != message.body || keyOf(stored_.text(0)) != key)
        return false;
    if (recId <= lastStored_ && !matched_[size_t(recId)]) {
        matched_[size_t(recId)] = true;
        ++matchedByFolder_[folder];
    }
    return true;
}

bool MessageMerger::sameAsStoredMms(qint64 recId, const QString& addressSet,
                                    const ImportedMessage& message) {
    storedMms_.reset();
    storedMms_.bind(1, recId);
    if (!storedMms_.step())
        return false;
    // Two copies with the phone's ids are two messages when the ids differ.
    const QString storedId = storedMms_.text(4);
    const bool same = (storedId.isEmpty() || message.mmsHeader.mId.isEmpty() ||
                       storedId == message.mmsHeader.mId) &&
                      !storedMms_.isNull(1) && storedMms_.int64(1) == message.folder &&
                      NormalDate(storedMms_.text(0)) == DateText(message) &&
                      storedMms_.text(2) == message.body &&
                      addressSetOf(storedMms_.text(3).split(QLatin1Char('~'))) == addressSet;
    storedMms_.reset();
    return same;
}

qint64 MessageMerger::findMms(const ImportedMessage& message, quint64 hash,
                              const QString& addressSet) {
    // Two copies that both carry the phone's id are the same only when it
    // matches; a copy without one is compared by its content.
    const QString& mId = message.mmsHeader.mId;
    qint64 match = 0;
    if (!mId.isEmpty()) {
        const auto found = mmsIds_.constFind(mId);
        if (found != mmsIds_.cend())
            match = found.value();
    }
    if (match == 0)
        mmsIndex_.find(hash, [&](qint64 recId) {
            if (!sameAsStoredMms(recId, addressSet, message))
                return false;
            match = recId;
            return true;
        });
    // A stored MMS the phone still has is not one "kept, no longer on the phone".
    if (match > 0 && match <= lastStored_ && !matched_[size_t(match)]) {
        matched_[size_t(match)] = true;
        const qint64 folder = storedMmsFolder_.value(match, NO_FOLDER);
        ++matchedByFolder_[folder];
        ++matchedMmsByFolder_[folder];
    }
    return match;
}

qint64 MessageMerger::storedCompleteness(qint64 recId) {
    completeness_.reset();
    completeness_.bind(1, recId);
    const qint64 count = completeness_.step() ? completeness_.int64(0) : 0;
    completeness_.reset();
    return count;
}

void MessageMerger::writeMms(qint64 recId, const ImportedMessage& message) {
    MmsHeader header = message.mmsHeader;
    header.unreadableParts = 0;
    for (const ImportedPart& imported : message.parts) {
        MmsPart part = imported.part;
        const bool tooLarge = imported.bytes.size() > writer_.partCap();
        if (tooLarge)
            refusedNames_ << partDisplayName(part);
        if (tooLarge || part.unreadable) {
            part.unreadable = true;
            part.size = 0;
            ++header.unreadableParts;
            ++unreadable_;
            const qint64 partId = writer_.writePart(recId, part);
            if (!tooLarge && !imported.dataFile.isEmpty())
                pendingFiles_[FileKey(imported.dataFile)].push_back(
                    {partId, partDisplayName(part)});
        } else if (const auto bytes = imported.bytes.isEmpty() ? nullptr : imported.bytes.open()) {
            part.size = imported.bytes.size();
            writer_.writePart(recId, part, bytes.get());
            ++kept_;
        } else {
            part.size = 0;
            writer_.writePart(recId, part);
        }
    }
    writer_.writeHeader(recId, header);
    writer_.writeAddresses(recId, message.addresses);
}

bool MessageMerger::changedHere(const ImportedMessage& message, const QString& address,
                                const QString& date) const {
    return !changed_.isEmpty() &&
           changed_.contains(message.phoneId,
                             MessageContentKey(address, date, message.folder, message.body));
}

MessageMerger::Outcome MessageMerger::add(const ImportedMessage& message) {
    // One spelling of a group whatever file it came from.
    const QString address = StoredAddress(message.address);
    const QString key = keyOf(address);
    const QString date = DateText(message);
    const quint64 hash = MessageHash(key, date, message.folder, message.body);
    if (!message.mms) {
        if (index_.find(hash, [&](qint64 recId) { return sameAsStored(recId, key, message); }))
            return Outcome::Stored;
        if (changedHere(message, address, date))
            return Outcome::ChangedHere;
        insertRow(message, key);
        index_.add(hash, connection_.lastInsertRowId());
        return Outcome::Added;
    }

    const QString addressSet = addressSetOf(message);
    const quint64 mmsHash = MessageHash(addressSet, date, message.folder, message.body);
    if (const qint64 stored = findMms(message, mmsHash, addressSet)) {
        if (importedCompleteness(message, writer_.partCap()) > storedCompleteness(stored)) {
            writer_.removeParts(stored);
            Statement drop =
                connection_.prepare(QStringLiteral("delete from MmsAddresses where RecID = ?"));
            drop.bind(1, stored);
            drop.run();
            writeMms(stored, message);
            ++completed_;
        }
        return Outcome::Stored;
    }
    // Kept as text alone by an earlier build: the row gains its parts.
    qint64 textOnly = 0;
    index_.find(hash, [&](qint64 recId) {
        if (!sameAsStored(recId, key, message))
            return false;
        textOnly = recId;
        return true;
    });
    if (textOnly) {
        writeMms(textOnly, message);
        rememberMms(textOnly, message.mmsHeader.mId, mmsHash);
        ++completed_;
        return Outcome::Stored;
    }
    // Deleted here: a phone that still has it does not bring it back.
    if (changedHere(message, address, date))
        return Outcome::ChangedHere;
    insertRow(message, key);
    const qint64 recId = connection_.lastInsertRowId();
    writeMms(recId, message);
    rememberMms(recId, message.mmsHeader.mId, mmsHash);
    return Outcome::Added;
}

void MessageMerger::rememberMms(qint64 recId, const QString& mId, quint64 hash) {
    mmsRows_.insert(recId);
    if (!mId.isEmpty())
        mmsIds_.insert(mId, recId);
    mmsIndex_.add(hash, recId);
}

void MessageMerger::insertRow(const ImportedMessage& message, const QString& key) {
    // One spelling of a group whatever file it came from.
    const QString address = StoredAddress(message.address);
    row_.Reset();
    row_.address = address;
    row_.body = message.body;
    row_.SetField(int(SmsField::Date), DateText(message));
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
    if (!message.contactName.isEmpty())
        names_.insert(key, {address, message.contactName});
}

void MessageMerger::fillFile(const QString& entryName, QIODevice& entry, qint64 size) {
    const auto found = pendingFiles_.find(FileKey(entryName));
    if (found == pendingFiles_.end())
        return;
    const std::vector<PendingPart> parts = std::move(found.value());
    pendingFiles_.erase(found);
    if (size > writer_.partCap()) {
        for (const PendingPart& part : parts)
            refusedNames_ << part.name;
        return;
    }
    // Gathered first (a large file in a temporary one, so memory stays
    // flat): a file cut short leaves the parts as they are rather than
    // ending the import.
    constexpr qint64 CHUNK = 256 * 1024;
    PartBytes::Builder gathered(writer_.partCap(), PART_BYTES_IN_MEMORY);
    QByteArray chunk(CHUNK, Qt::Uninitialized);
    for (;;) {
        const qint64 got = entry.read(chunk.data(), CHUNK);
        if (got <= 0)
            break;
        gathered.append(chunk.constData(), got);
        if (gathered.size() > writer_.partCap()) {
            for (const PendingPart& part : parts)
                refusedNames_ << part.name;
            return;
        }
    }
    const PartBytes bytes = gathered.finish();
    if (!bytes.held() || (size >= 0 && bytes.size() != size))
        return;
    for (const PendingPart& part : parts) {
        const std::unique_ptr<QIODevice> device = bytes.open();
        if (!device)
            return;
        writer_.fillPart(part.partId, part.name, *device, bytes.size());
        --unreadable_;
        ++kept_;
    }
}

QMap<qint64, qint64> MessageMerger::unmatchedStored(bool withMms) const {
    // Counted as the rows were read and matched: a million stored messages
    // are not read a second time.
    QMap<qint64, qint64> folders;
    for (auto it = storedByFolder_.cbegin(); it != storedByFolder_.cend(); ++it) {
        qint64 kept = it.value() - matchedByFolder_.value(it.key());
        if (!withMms)
            kept -= storedMmsByFolder_.value(it.key()) - matchedMmsByFolder_.value(it.key());
        if (kept > 0)
            folders.insert(it.key(), kept);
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
