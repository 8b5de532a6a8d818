#include "import/StagedAdd.h"

#include "app/Settings.h"
#include "document/SyncSmsObj.h"
#include "import/MessageMerger.h"
#include "import/StagedMms.h"
#include "store/Connection.h"
#include "store/ContentKey.h"
#include "store/MmsTables.h"
#include "store/StoreRestore.h"
#include "store/UDataBaseFun.h"

#include <QDateTime>

namespace trv {
namespace {

constexpr qint64 FUTURE_MARGIN_MS = 24 * 3600 * 1000; // time zones and skewed clocks

} // namespace

void ToLoadMessage(const SyncSmsObj& record, ImportedMessage& message) {
    message = {};
    message.address = record.address;
    message.body = record.body;
    bool ok = false;
    message.dateMs = QStringView(record.dateOrgStr).trimmed().toLongLong(&ok);
    if (!ok || message.dateMs < 0)
        message.oddDate = NormalDateText(record.dateOrgStr);
    else
        message.oddDate.reset();
    message.folder = qint32(FolderOfTypeText(record.typeTag));
    message.read = record.read;
    message.seen = record.seen;
    message.status = record.status;
    message.locked = record.locked;
    message.protocol = record.protocol;
    message.errorCode = record.errorCode;
    message.replyPathPresent = record.replyPathPresent;
    message.phoneId = record.idStr;
    message.person = record.person;
    message.threadHint = record.threadId;
}

void CountLoadDate(const ImportedMessage& message, qint64 now, LoadReport& report) {
    if (message.oddDate || message.dateMs <= 0)
        ++report.undated;
    else if (message.dateMs > now + FUTURE_MARGIN_MS)
        ++report.futureDated;
}

void CopyStagedTerminalId(Connection& staging, Connection& store) {
    Statement id =
        staging.prepare(QStringLiteral("select SmsTerId from SyncMainTable where RecID = 1"));
    if (id.step() && !id.text(0).isEmpty())
        UpdateSyncMainField(&store, QStringLiteral("SmsTerId"), id.text(0));
}

StagedAdd::StagedAdd(Connection& store) : store_(store), now_(QDateTime::currentMSecsSinceEpoch()) {
    if (!TableNames(store).contains(QStringLiteral("SmsTable"), Qt::CaseInsensitive))
        PrepareTables(store);
}

StagedAdd::~StagedAdd() = default;

MessageMerger& StagedAdd::merger() {
    if (!merger_)
        merger_ = std::make_unique<MessageMerger>(store_, MmsPartCap());
    return *merger_;
}

void StagedAdd::take(const SyncSmsObj& record) {
    ToLoadMessage(record, message_);
    take(message_);
}

void StagedAdd::take(const ImportedMessage& message) {
    ++report_.phoneMessages;
    CountLoadDate(message, now_, report_);
    LoadFolderFigures& folder = report_.folders[message.folder];
    switch (merger().add(message)) {
    case MessageMerger::Outcome::Added:
        ++report_.added;
        ++folder.added;
        if (message.mms)
            ++report_.mmsAdded;
        break;
    case MessageMerger::Outcome::Stored:
        ++report_.alreadyStored;
        ++folder.alreadyStored;
        break;
    case MessageMerger::Outcome::ChangedHere:
        ++report_.changedHere;
        break;
    }
}

LoadReport StagedAdd::finish(Connection& staging) {
    LoadReport report = report_;
    // A phone read that brings no MMS cannot see them (the companion sends
    // SMS alone): the stored ones are not counted as gone from the phone.
    ensureMmsTables(staging);
    const QMap<qint64, qint64> kept = merger().unmatchedStored(hasMms(staging));
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        report.folders[it.key()].keptNotOnPhone += it.value();
        report.keptNotOnPhone += it.value();
    }
    CopyStagedTerminalId(staging, store_);
    return report;
}

} // namespace trv
