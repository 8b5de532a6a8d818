#include "transfer/ExchangeSteps.h"

#include "transfer/CompanionProtocol.h"
#include "transfer/SplitReply.h"
#include "transfer/TransferError.h"
#include "transfer/TransferText.h"

namespace trv {

namespace {

// What the user is told the program was doing when a command failed; the
// command text itself means nothing to them.
QString Doing(const QString& command) {
    // Without a separator indexOf gives -1, for which left() returns the whole view, so a bare
    // command is still recognised.
    const QStringView name =
        QStringView(command).left(command.indexOf(QLatin1Char(REPLY_SEPARATOR)));
    if (name == CMD_STATUS)
        return TransferText::tr("checking that the companion app is ready");
    if (name == CMD_GET_SMS)
        return TransferText::tr("asking the phone for its messages");
    if (name == CMD_SET_SMS)
        return TransferText::tr("announcing the messages to write");
    return TransferText::tr("talking to the phone");
}

} // namespace

void ThrowLinkFailure(const QString& what, const QString& reason) {
    // "The phone closed the connection while sending messages (39 %)."
    QString cause = reason.trimmed();
    if (cause.endsWith(QLatin1Char('.')))
        cause.chop(1);
    // Both texts go into one arg() call, so a percent sign inside the cause is not taken for a
    // place marker.
    throw TransferError(TransferText::tr("%1 while %2.").arg(cause, what));
}

QString Ask(Client& client, const QString& command) {
    return RunStep(Doing(command), [&] {
        client.writeLine(command);
        return client.readLine();
    });
}

QString ReadReply(Client& client, const QString& command) {
    return RunStep(command.startsWith(CMD_SET_SMS)
                       ? TransferText::tr("waiting for the phone to store the messages")
                       : Doing(command),
                   [&] { return client.readLine(); });
}

bool CompanionReady(Client& client) {
    return Ask(client, QString(CMD_STATUS)) == REPLY_OK;
}

QStringList ReplyFields(const QString& reply, QLatin1StringView command) {
    QStringList fields;
    SplitReply(reply, fields);
    // Callers need only test for an empty list; otherwise field 1 is sure to exist.
    if (fields.size() < 2 || fields.at(0) != command)
        fields.clear();
    return fields;
}

qint64 AnnouncedSize(const QString& field) {
    bool ok = false;
    // "3000000000" does not fit an int and gives 0, while "-5" comes back as -5 for the caller to
    // judge.
    const int size = field.toInt(&ok, 10);
    return ok ? size : 0;
}

} // namespace trv
