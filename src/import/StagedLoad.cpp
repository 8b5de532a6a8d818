#include "import/StagedLoad.h"

#include "app/Settings.h"
#include "app/UFun.h"
#include "document/SyncSmsObj.h"
#include "import/ImportError.h"
#include "import/ImportText.h"
#include "import/ImportedMessage.h"
#include "import/MessageMerger.h"
#include "import/StagedMms.h"
#include "store/Connection.h"
#include "store/ContentKey.h"
#include "store/MmsTables.h"
#include "store/StoreError.h"
#include "store/StoreRestore.h"
#include "store/StoreText.h"
#include "store/UDataBaseFun.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryFile>

namespace trv {
namespace {

constexpr qint64 CANCEL_EVERY = 2048;                 // rows between looks at the cancel request
constexpr qint64 FUTURE_MARGIN_MS = 24 * 3600 * 1000; // time zones and skewed clocks

constexpr char STAGED_COLUMNS[] =
    "select address, body, dateOrgStr, error__code, idStr, locked, person, protocol, [read], "
    "reply__path__present, seen, status, threadId, typeTag from SmsTable where RecID not in "
    "(select RecID from MmsMessages) order by RecID";

// Calls take(record) for each staged row, in the order staged.
template <typename Take>
void ForEachStaged(Connection& staging, const std::atomic<bool>& cancel, Take&& take) {
    Statement rows = staging.prepare(QLatin1String(STAGED_COLUMNS));
    SyncSmsObj record;
    qint64 n = 0;
    while (rows.step()) {
        if (++n % CANCEL_EVERY == 0 && cancel.load())
            throw ImportError(ImportText::tr("it was cancelled."));
        record.Reset();
        record.address = rows.text(0);
        record.body = rows.text(1);
        record.SetField(int(SmsField::Date), rows.text(2));
        record.errorCode = rows.text(3);
        record.idStr = rows.text(4);
        record.locked = rows.text(5);
        record.person = rows.text(6);
        record.protocol = rows.text(7);
        record.read = rows.text(8);
        record.replyPathPresent = rows.text(9);
        record.seen = rows.text(10);
        record.status = rows.text(11);
        record.threadId = rows.text(12);
        record.typeTag = rows.text(13);
        take(record);
    }
    if (cancel.load())
        throw ImportError(ImportText::tr("it was cancelled."));
}

// The phone's record as the merge takes it: every field, a date that is no
// number kept as its text.
void ToMessage(const SyncSmsObj& record, ImportedMessage& message) {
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

void CountDate(const ImportedMessage& message, qint64 now, LoadReport& report) {
    if (message.oddDate || message.dateMs <= 0)
        ++report.undated;
    else if (message.dateMs > now + FUTURE_MARGIN_MS)
        ++report.futureDated;
}

// The phone's id of itself, which the companion sends with the document.
void CopyTerminalId(Connection& staging, Connection& store) {
    Statement id =
        staging.prepare(QStringLiteral("select SmsTerId from SyncMainTable where RecID = 1"));
    if (id.step() && !id.text(0).isEmpty())
        UpdateSyncMainField(&store, QStringLiteral("SmsTerId"), id.text(0));
}

} // namespace

LoadStaging::LoadStaging(const QString& folder, const QByteArray& key) {
    {
        // Only its unique name is wanted: the store is made there.
        QTemporaryFile name(JoinPath(folder, QStringLiteral("TrvStage-XXXXXX.db")));
        if (!name.open())
            throw StoreError(StoreText::tr("The staging file in \"%1\" could not be made: %2")
                                 .arg(folder, name.errorString()));
        path_ = name.fileName();
    }
    connection_ = Connection::Open(path_, key, Connection::Mode::Create);
    // A copy for this load alone: losing it to a crash loses nothing.
    connection_->exec(QStringLiteral("pragma synchronous = off"));
    PrepareTables(*connection_);
}

LoadStaging::~LoadStaging() {
    connection_.reset();
    RemoveStoreFiles(path_);
}

qint64 LoadStaging::messages() {
    return MessageCount(*connection_);
}

LoadReport AddStaged(Connection& store, Connection& staging, const std::atomic<bool>& cancel) {
    if (!TableNames(store).contains(QStringLiteral("SmsTable"), Qt::CaseInsensitive))
        PrepareTables(store);
    ensureMmsTables(staging);
    LoadReport report;
    MessageMerger merger(store, MmsPartCap());
    ImportedMessage message;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto merge = [&](const ImportedMessage& merged) {
        ++report.phoneMessages;
        CountDate(merged, now, report);
        LoadFolderFigures& folder = report.folders[merged.folder];
        switch (merger.add(merged)) {
        case MessageMerger::Outcome::Added:
            ++report.added;
            ++folder.added;
            if (merged.mms)
                ++report.mmsAdded;
            break;
        case MessageMerger::Outcome::Stored:
            ++report.alreadyStored;
            ++folder.alreadyStored;
            break;
        case MessageMerger::Outcome::ChangedHere:
            ++report.changedHere;
            break;
        }
    };
    ForEachStaged(staging, cancel, [&](const SyncSmsObj& record) {
        ToMessage(record, message);
        merge(message);
    });
    const bool phoneMms = hasMms(staging);
    forEachMms(staging, cancel, merge);
    // A phone read that brings no MMS cannot see them: the stored ones are
    // not counted as gone from the phone.
    const QMap<qint64, qint64> kept = merger.unmatchedStored(phoneMms);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        report.folders[it.key()].keptNotOnPhone += it.value();
        report.keptNotOnPhone += it.value();
    }
    CopyTerminalId(staging, store);
    return report;
}

LoadReport ReplaceWithStaged(Connection& store, Connection& staging,
                             const std::atomic<bool>& cancel) {
    LoadReport report;
    report.replaced = true;
    ensureMmsTables(staging);
    // A phone that sent no MMS cannot see them (the companion sends SMS
    // alone): the stored ones stay. One that sent some replaces them too.
    if (!hasMms(staging))
        report.mmsKept = copyMmsInto(store, staging, cancel);
    report.replacedMessages = MessageCount(store) - report.mmsKept;
    PrepareTables(store);
    Statement insert = store.prepare(SyncSmsObj::GetInsertStr());
    ImportedMessage message;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    ForEachStaged(staging, cancel, [&](const SyncSmsObj& record) {
        ToMessage(record, message);
        ++report.phoneMessages;
        ++report.added;
        ++report.folders[message.folder].added;
        CountDate(message, now, report);
        record.BindInsert(insert);
        insert.run();
    });
    if (hasMms(staging)) {
        // Into the phone's conversations by the import's rule.
        MessageMerger merger(store, MmsPartCap());
        forEachMms(staging, cancel, [&](const ImportedMessage& mms) {
            const bool added = merger.add(mms) == MessageMerger::Outcome::Added;
            if (report.mmsKept > 0 || !added)
                return;
            ++report.phoneMessages;
            ++report.added;
            ++report.mmsAdded;
            ++report.folders[mms.folder].added;
            CountDate(mms, now, report);
        });
    }
    CopyTerminalId(staging, store);
    return report;
}

} // namespace trv
