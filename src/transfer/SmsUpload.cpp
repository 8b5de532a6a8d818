#include "transfer/SmsUpload.h"

#include "link/Client.h"
#include "transfer/ExchangeSteps.h"
#include "transfer/TransferError.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <limits>

namespace trv {
namespace {

constexpr char UTF8_MARK[] = "\xEF\xBB\xBF";

// True when every line break is CR LF, the text ends in one (or is empty)
// and the bytes are valid UTF-8: the bytes then go out as they are.
bool AlreadyInWireForm(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n") || !QByteArrayView(bytes).isValidUtf8())
        return false;
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    qsizetype lineFeeds = 0;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));
         ++p) {
        if (p == begin || p[-1] != '\r')
            return false;
        ++lineFeeds;
    }
    return bytes.count('\r') == lineFeeds;
}

QByteArray ToWireForm(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toUtf8();
}

bool SendDocument(Client& client, const QByteArray& bytes, const std::atomic<bool>& cancel) {
    return RunStep(QStringLiteral("Sending the message document"), [&] {
        for (qint64 sent = 0; sent < bytes.size();) {
            const qint64 slice = std::min<qint64>(UPLOAD_SLICE_SIZE, bytes.size() - sent);
            client.Write(bytes.constData() + sent, slice);
            sent += slice;
            if (cancel.load()) {
                client.Flush();
                return false;
            }
        }
        client.Flush();
        return true;
    });
}

} // namespace

QByteArray UploadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TransferError(QStringLiteral("The message document \"%1\" could not be read: %2")
                                .arg(path, file.errorString()));
    if (file.peek(3) == QByteArrayView(UTF8_MARK))
        file.skip(3);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TransferError(QStringLiteral("The message document \"%1\" could not be read: %2")
                                .arg(path, file.errorString()));
    return AlreadyInWireForm(bytes) ? bytes : ToWireForm(bytes);
}

ExchangeResult UploadSmsFile(Client& client, const QString& path, const std::atomic<bool>& cancel) {
    if (!client.Connected())
        return ExchangeResult::NotConnected;
    if (!CompanionReady(client))
        return ExchangeResult::UnexpectedReply;
    const QByteArray bytes = UploadBytes(path);
    if (bytes.isEmpty())
        return ExchangeResult::EmptyDocument;
    // The companion reads the count as a 32-bit signed number.
    if (bytes.size() > std::numeric_limits<qint32>::max())
        throw TransferError(
            QStringLiteral("The message document \"%1\" is too large to send.").arg(path));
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
