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

// The companion app said why it did not write the messages: the user is told
// what to do on the phone.
[[noreturn]] void ThrowRefusal(const QStringList& fields) {
    const QString reason = fields.value(2);
    if (reason == REFUSED_NOT_DEFAULT_SMS_APP)
        throw TransferError(TransferText::tr(
            "The companion app must be the default SMS app to write messages. On "
            "the phone, tap \"Make this the default SMS app\" in the companion "
            "app and allow it, then sync again; afterwards tap \"Give the SMS role "
            "back\" to return the role to your own SMS app."));
    throw TransferError(TransferText::tr("The companion app did not write the messages: %1.")
                            .arg(reason.isEmpty() ? TransferText::tr("no reason given") : reason));
}

bool Refused(const QStringList& fields) {
    return fields.size() >= 2 && fields.at(1) == REPLY_REFUSED;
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
    if (Refused(accepted))
        ThrowRefusal(accepted);
    if (accepted.isEmpty() || accepted.at(1) != REPLY_OK)
        return ExchangeResult::UnexpectedReply;
    if (!SendDocument(client, bytes, cancel))
        return ExchangeResult::Cancelled;
    const QStringList done = ReplyFields(ReadReply(client, announce), CMD_SET_SMS);
    if (Refused(done))
        ThrowRefusal(done);
    return !done.isEmpty() && done.at(1) == REPLY_OK ? ExchangeResult::Completed
                                                     : ExchangeResult::UnexpectedReply;
}

} // namespace trv
