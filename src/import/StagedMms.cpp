#include "import/StagedMms.h"

#include "app/Settings.h"
#include "import/ImportError.h"
#include "import/ImportText.h"
#include "import/MessageMerger.h"
#include "store/Connection.h"
#include "store/ContentKey.h"
#include "store/MmsReader.h"
#include "store/MmsTables.h"

namespace trv {
namespace {

constexpr qint64 CANCEL_EVERY = 64; // MMS between looks at the cancel request

constexpr char MMS_ROWS[] =
    "select s.RecID, s.address, s.body, s.dateOrgStr, s.typeTag, s.[read], s.seen, s.status, "
    "s.locked, s.protocol, s.error__code, s.reply__path__present, s.person, s.threadId "
    "from SmsTable s join MmsMessages m on m.RecID = s.RecID order by s.RecID";

void takeRow(Statement& rows, ImportedMessage& message) {
    message = {};
    message.mms = true;
    message.address = rows.text(1);
    message.body = rows.text(2);
    const QString date = rows.text(3);
    bool ok = false;
    message.dateMs = QStringView(date).trimmed().toLongLong(&ok);
    if (!ok || message.dateMs < 0)
        message.oddDate = NormalDateText(date);
    message.folder = rows.isNull(4) ? qint32(NO_FOLDER) : qint32(rows.int64(4));
    message.read = rows.text(5);
    message.seen = rows.text(6);
    message.status = rows.text(7);
    message.locked = rows.text(8);
    message.protocol = rows.text(9);
    message.errorCode = rows.text(10);
    message.replyPathPresent = rows.text(11);
    message.person = rows.text(12);
    message.threadHint = rows.text(13);
}

} // namespace

bool hasMms(Connection& connection) {
    if (!hasMmsTables(connection))
        return false;
    Statement any = connection.prepare(QStringLiteral("select 1 from MmsMessages limit 1"));
    return any.step();
}

void forEachMms(Connection& connection, const std::atomic<bool>& cancel,
                const std::function<void(const ImportedMessage& message)>& take) {
    if (!hasMmsTables(connection))
        return;
    MmsReader reader(connection);
    Statement rows = connection.prepare(QLatin1String(MMS_ROWS));
    ImportedMessage message;
    qint64 n = 0;
    while (rows.step()) {
        if (++n % CANCEL_EVERY == 0 && cancel.load())
            throw ImportError(ImportText::tr("it was cancelled."));
        const qint64 recId = rows.int64(0);
        takeRow(rows, message);
        message.mmsHeader = reader.header(recId).value_or(MmsHeader());
        message.addresses = reader.addresses(recId);
        for (MmsPart& part : reader.parts(recId)) {
            ImportedPart& imported = message.parts.emplace_back();
            if (!part.unreadable && part.size > 0)
                imported.bytes = reader.bytes(part.partId);
            part.partId = 0;
            imported.part = std::move(part);
        }
        take(message);
        message.parts.clear(); // the bytes go before the next message's come
    }
    if (cancel.load())
        throw ImportError(ImportText::tr("it was cancelled."));
}

qint64 copyMmsInto(Connection& store, Connection& staging, const std::atomic<bool>& cancel) {
    Transaction transaction(staging);
    MessageMerger merger(staging, MmsPartCap());
    qint64 copied = 0;
    forEachMms(store, cancel, [&](const ImportedMessage& message) {
        merger.add(message);
        ++copied;
    });
    transaction.commit();
    return copied;
}

} // namespace trv
