#include "transfer/SmsDownload.h"

#include "link/Client.h"
#include "transfer/ExchangeSteps.h"
#include "transfer/TransferError.h"

#include <QByteArray>
#include <QFile>
#include <QThread>
#include <algorithm>

namespace trv {
namespace {

// The announced size: not a 32-bit decimal number counts as 0.
qint64 AnnouncedSize(const QString& field) {
    bool ok = false;
    const int size = field.toInt(&ok, 10);
    return ok ? size : 0;
}

void OpenOutput(QFile& file) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TransferError(QStringLiteral("The download could not create \"%1\": %2")
                                .arg(file.fileName(), file.errorString()));
}

void FetchChunk(Client& client, qint64 offset, qint64 size, QByteArray& chunk) {
    const QString command =
        QStringLiteral("%1|%2|%3").arg(CMD_GET_STREAM).arg(offset).arg(chunk.size());
    RunStep(QStringLiteral("receiving messages (%1 %)").arg(offset * 100 / size), [&] {
        client.WriteLn(command);
        client.ReadBytes(chunk.data(), chunk.size());
    });
}

void Append(QFile& file, const QByteArray& chunk) {
    if (file.write(chunk) != chunk.size())
        throw TransferError(QStringLiteral("The download could not write \"%1\": %2")
                                .arg(file.fileName(), file.errorString()));
}

} // namespace

ExchangeResult DownloadSmsFile(Client& client, const QString& path, const ProgressFn& progress,
                               const CancelToken& cancel) {
    if (!client.Connected())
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
    if (size == 0)
        return ExchangeResult::EmptyDocument;

    QFile file(path);
    OpenOutput(file);
    QByteArray chunk;
    for (qint64 received = 0; received < size;) {
        chunk.resize(std::min<qint64>(size - received, client.RecvBufferSize()));
        FetchChunk(client, received, size, chunk);
        Append(file, chunk);
        received += chunk.size();
        if (progress)
            progress(int(received * 100 / size));
        QThread::msleep(CHUNK_PAUSE_MS);
        if (received < size && cancel.load())
            return ExchangeResult::Cancelled;
    }
    file.close();
    return ExchangeResult::Completed;
}

} // namespace trv
