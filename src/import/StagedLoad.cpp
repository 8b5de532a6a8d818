#include "import/StagedLoad.h"

#include "app/Settings.h"
#include "app/UFun.h"
#include "document/SyncSmsObj.h"
#include "import/ImportError.h"
#include "import/ImportText.h"
#include "import/ImportedMessage.h"
#include "import/MessageMerger.h"
#include "import/StagedAdd.h"
#include "import/StagedMms.h"
#include "store/Connection.h"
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

constexpr qint64 CANCEL_EVERY = 2048; // rows between looks at the cancel request

constexpr char STAGED_COLUMNS[] =
    "select address, body, dateOrgStr, error__code, idStr, locked, person, protocol, [read], "
    "reply__path__present, seen, status, threadId, typeTag from SmsTable where RecID not in "
    "(select RecID from MmsMessages) order by RecID";

// Calls take(record) for each staged SMS, in the order staged.
template <typename Take>
void ForEachStaged(Connection& staging, const std::atomic<bool>& cancel, Take&& take) {
    ensureMmsTables(staging);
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

void FeedStaged(Connection& staging, StagedAdd& add, const std::atomic<bool>& cancel) {
    ForEachStaged(staging, cancel, [&](const SyncSmsObj& record) { add.take(record); });
    forEachMms(staging, cancel, [&](const ImportedMessage& mms) { add.take(mms); });
}

LoadReport AddStaged(Connection& store, Connection& staging, const std::atomic<bool>& cancel) {
    StagedAdd add(store);
    FeedStaged(staging, add, cancel);
    return add.finish(staging);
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
        ToLoadMessage(record, message);
        ++report.phoneMessages;
        ++report.added;
        ++report.folders[message.folder].added;
        CountLoadDate(message, now, report);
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
            CountLoadDate(mms, now, report);
        });
    }
    CopyStagedTerminalId(staging, store);
    return report;
}

} // namespace trv
