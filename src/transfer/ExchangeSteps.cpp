#include "transfer/ExchangeSteps.h"

#include "transfer/CompanionProtocol.h"
#include "transfer/SplitReply.h"
#include "transfer/TransferError.h"

namespace trv {

void ThrowLinkFailure(const QString& what, const QString& reason) {
    throw TransferError(QStringLiteral("%1 failed: %2").arg(what, reason));
}

QString Ask(Client& client, const QString& command) {
    return RunStep(QStringLiteral("The command \"%1\"").arg(command), [&] {
        client.WriteLn(command);
        return client.ReadLn();
    });
}

QString ReadReply(Client& client, const QString& command) {
    return RunStep(QStringLiteral("Waiting for the reply to \"%1\"").arg(command),
                   [&] { return client.ReadLn(); });
}

bool CompanionReady(Client& client) {
    return Ask(client, QString(CMD_STATUS)) == REPLY_OK;
}

QStringList ReplyFields(const QString& reply, QLatin1StringView command) {
    QStringList fields;
    SplitReply(reply, fields);
    if (fields.size() < 2 || fields.at(0) != command)
        fields.clear();
    return fields;
}

qint64 AnnouncedSize(const QString& field) {
    bool ok = false;
    const int size = field.toInt(&ok, 10);
    return ok ? size : 0;
}

} // namespace trv
