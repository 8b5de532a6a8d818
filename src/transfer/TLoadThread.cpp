#include "transfer/TLoadThread.h"

#include "document/SmsImport.h"
#include "document/SyncSmsObj.h"
#include "import/StagedAdd.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"
#include "transfer/ChunkPipe.h"
#include "transfer/SmsDownload.h"
#include "transfer/TransferError.h"
#include "transfer/TransferNotify.h"
#include "transfer/TransferText.h"

#include <exception>
#include <thread>

namespace trv {
namespace {

constexpr qint64 CANCEL_EVERY = 512; // records between looks at the cancel request

// Raised in the receiving thread when the reading side broke the pipe off.
struct ReaderGone {};

} // namespace

TLoadThread::TLoadThread(QObject* receiver, Client& client, const QString& storePath,
                         const QByteArray& key, const Paths& paths, LoadMode mode)
    : StagedLoadWorker(receiver, client, storePath, key, paths, mode, false) {
    start();
}

TLoadThread::~TLoadThread() {
    join(); // before the members Execute() uses go
}

qint64 TLoadThread::stage(Connection& staging, StagedAdd* add, bool keepRows) {
    ChunkPipe pipe;
    ExchangeResult result = ExchangeResult::Completed;
    std::exception_ptr failure;
    std::thread receiving([&] {
        try {
            result = DownloadSmsDocument(
                client_,
                {[&](qint64 size) { pipe.setExpectedSize(size); },
                 [&](QByteArrayView chunk, qint64 still) {
                     if (!pipe.push(chunk))
                         throw ReaderGone{};
                     // The last byte is in: the reader need not wait for the
                     // pause after it to know the document has ended.
                     if (chunk.size() == still)
                         pipe.finish();
                 }},
                [this](int percent) { PostNotify(NOTIFY_PROGRESS, percent); }, cancel_);
        } catch (const ReaderGone&) {
            // The reader's own failure is the one told.
        } catch (...) {
            failure = std::current_exception();
        }
        if (result == ExchangeResult::Completed && !failure)
            pipe.finish();
        else
            pipe.breakOff();
    });
    // What the receiving side met comes first: a document cut short by a
    // broken link fails to parse too, but the link is the cause.
    const auto endReceiving = [&] {
        receiving.join();
        if (failure)
            std::rethrow_exception(failure);
        if (const QString shortfall = Shortfall(result); !shortfall.isEmpty())
            throw TransferError(shortfall);
    };

    qint64 records = 0;
    try {
        Transaction transaction(staging);
        Statement insert = staging.prepare(SyncSmsObj::GetInsertStr());
        const SmsDocumentTally tally = ReadSmsDocument(
            pipe, {[&](SyncSmsObj& record) {
                       if (++records % CANCEL_EVERY == 0 && cancel_.load())
                           throw TransferError(TransferText::tr("it was cancelled."));
                       if (keepRows) {
                           record.BindInsert(insert);
                           insert.run();
                       }
                       if (add)
                           add->take(record);
                   },
                   [&](const QString& terminalId) {
                       UpdateSyncMainField(&staging, QStringLiteral("SmsTerId"), terminalId);
                   }});
        endReceiving();
        setPhoneView(tally.view);
        transaction.commit();
    } catch (...) {
        if (receiving.joinable()) {
            pipe.breakOff();
            endReceiving();
        }
        throw;
    }
    PostNotify(NOTIFY_PROGRESS, 0);
    return records;
}

} // namespace trv
