#include "transfer/SmsUpload.h"

#include "link/Client.h"
#include "transfer/ExchangeSteps.h"
#include "transfer/TransferError.h"
#include "transfer/TransferText.h"
#include "transfer/UploadPayload.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace trv {
namespace {

// The confirmation may only answer the whole upload: whatever the phone says
// before the last byte has left cannot be it.
void RefuseEarlyReply(Client& client) {
    if (client.hasUnreadBytes())
        throw TransferError(TransferText::tr("The phone answered before it had received the whole "
                                             "message document."));
}

bool SendDocument(Client& client, QByteArrayView bytes, const CancelToken& cancel) {
    return RunStep(TransferText::tr("writing the messages to the phone"), [&] {
        for (qint64 sent = 0; sent < bytes.size();) {
            const qint64 slice = std::min<qint64>(UPLOAD_SLICE_SIZE, bytes.size() - sent);
            RefuseEarlyReply(client);
            client.write(bytes.constData() + sent, slice);
            sent += slice;
            if (cancel.load()) {
                client.flush();
                return false;
            }
        }
        RefuseEarlyReply(client);
        client.flush();
        return true;
    });
}

} // namespace

ExchangeResult UploadSmsFile(Client& client, const QString& path, const CancelToken& cancel) {
    if (!client.isConnected())
        return ExchangeResult::NotConnected;
    if (!CompanionReady(client))
        return ExchangeResult::UnexpectedReply;
    const UploadPayload payload(path);
    const QByteArrayView bytes = payload.bytes();
    if (bytes.isEmpty())
        return ExchangeResult::EmptyDocument;
    // The companion reads the count as a 32-bit signed number.
    if (bytes.size() > std::numeric_limits<qint32>::max())
        throw TransferError(
            TransferText::tr("The message document \"%1\" is too large to send.").arg(path));
    const QString announce = QStringLiteral("%1|%2").arg(CMD_SET_SMS).arg(bytes.size());
    const QStringList accepted = ReplyFields(Ask(client, announce), CMD_SET_SMS);
    if (accepted.isEmpty() || accepted.at(1) != REPLY_OK)
        return ExchangeResult::UnexpectedReply;
    if (!SendDocument(client, bytes, cancel))
        return ExchangeResult::Cancelled;
    const QStringList done = ReplyFields(ReadReply(client, announce), CMD_SET_SMS);
    return !done.isEmpty() && done.at(1) == REPLY_OK ? ExchangeResult::Completed
                                                     : ExchangeResult::UnexpectedReply;
}

} // namespace trv
