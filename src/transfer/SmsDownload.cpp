#include "transfer/SmsDownload.h"

#include "app/WriteFailure.h"
#include "link/Client.h"
#include "transfer/ExchangeSteps.h"
#include "transfer/TransferError.h"
#include "transfer/TransferText.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace trv {
namespace {

void OpenOutput(QFile& file) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TransferError(TransferText::tr("The download could not create \"%1\": %2")
                                .arg(file.fileName(), file.errorString()));
}

void FetchChunk(Client& client, qint64 offset, qint64 size, QByteArray& chunk) {
    const QString command =
        QStringLiteral("%1|%2|%3").arg(CMD_GET_STREAM).arg(offset).arg(chunk.size());
    RunStep(TransferText::tr("receiving messages (%1 %)").arg(offset * 100 / size), [&] {
        client.writeLine(command);
        client.readBytes(chunk.data(), chunk.size());
    });
}

// The companion only ever answers; bytes past the length asked for would be
// taken as the start of the next chunk, and the document's end dropped.
void RefuseUnaskedBytes(Client& client, qint64 offset, qint64 length) {
    if (client.hasUnreadBytes())
        throw TransferError(TransferText::tr("The phone sent more than the %1 bytes asked for, "
                                             "from byte %2 of its messages; it may be a different "
                                             "app or version.")
                                .arg(length)
                                .arg(offset));
}

// still: the bytes of the document not yet in the file, this chunk's included.
void Append(QFile& file, QByteArrayView chunk, qint64 still) {
    if (file.write(chunk.data(), chunk.size()) != chunk.size())
        throw TransferError(
            TransferText::tr("The download could not write \"%1\": %2")
                .arg(file.fileName(),
                     WriteFailureReason(file, QFileInfo(file.fileName()).absolutePath(), still)));
}

} // namespace

ExchangeResult DownloadSmsDocument(Client& client, const DownloadSink& sink,
                                   const ProgressFn& progress, const CancelToken& cancel) {
    if (!client.isConnected())
        return ExchangeResult::NotConnected;
    if (!CompanionReady(client))
        return ExchangeResult::UnexpectedReply;
    const QString request = QStringLiteral("%1|%2").arg(CMD_GET_SMS).arg(GET_SMS_ARGUMENT);
    const QStringList fields = ReplyFields(Ask(client, request), CMD_GET_SMS);
    if (fields.isEmpty())
        return ExchangeResult::UnexpectedReply;
    const qint64 size = AnnouncedSize(fields.at(1));
    // A negative size is no count of bytes: the reply is not the one expected.
    if (size < 0)
        return ExchangeResult::UnexpectedReply;
    if (size == 0 && fields.value(2).startsWith(READ_REFUSED_PREFIX))
        throw TransferError(TransferText::tr(
            "The companion app may not read the phone's messages. On the phone, allow SMS for it "
            "(Settings, Apps, Textrove Companion, Permissions), then load again."));
    if (size == 0)
        return ExchangeResult::EmptyDocument;

    if (sink.begin)
        sink.begin(size);
    QByteArray chunk;
    for (qint64 received = 0; received < size;) {
        chunk.resize(std::min<qint64>(size - received, client.recvBufferSize()));
        FetchChunk(client, received, size, chunk);
        sink.take(chunk, size - received);
        received += chunk.size();
        if (progress)
            progress(int(received * 100 / size));
        QThread::msleep(CHUNK_PAUSE_MS);
        RefuseUnaskedBytes(client, received - chunk.size(), chunk.size());
        if (received < size && cancel.load())
            return ExchangeResult::Cancelled;
    }
    return ExchangeResult::Completed;
}

ExchangeResult DownloadSmsFile(Client& client, const QString& path, const ProgressFn& progress,
                               const CancelToken& cancel) {
    QFile file(path);
    qint64 size = 0;
    const ExchangeResult result = DownloadSmsDocument(
        client,
        {[&](qint64 announced) {
             size = announced;
             OpenOutput(file);
         },
         [&](QByteArrayView chunk, qint64 still) { Append(file, chunk, still); }},
        progress, cancel);
    if (result != ExchangeResult::Completed)
        return result;
    if (!file.flush())
        throw TransferError(
            TransferText::tr("The download could not write \"%1\": %2")
                .arg(file.fileName(),
                     WriteFailureReason(file, QFileInfo(file.fileName()).absolutePath(), size)));
    file.close();
    return ExchangeResult::Completed;
}

} // namespace trv
