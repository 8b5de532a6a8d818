#pragma once

#include <QString>
#include <QStringList>

namespace trv {

class Client;

// Steps shared by the download and the upload. A failure of the connection
// itself (silence past the read time-out, a closed or broken connection, an
// over-long reply line) raises TransferError naming the command it hit.

// Sends the command line and reads the reply line.
QString Ask(Client& client, const QString& command);

// Reads one more reply line, as the reply to command.
QString ReadReply(Client& client, const QString& command);

// The status handshake: true when the reply is exactly "OK".
bool CompanionReady(Client& client);

// The reply's fields, when it has at least two and the first is command.
QStringList ReplyFields(const QString& reply, QLatin1StringView command);

// The size field of the "GetSms" reply: not a 32-bit decimal number counts
// as 0.
qint64 AnnouncedSize(const QString& field);

// Runs a step of an exchange, turning the client's errors into TransferError
// in the user's words: the cause, then what was being done ("sending
// messages (39 %)"), never the command text.
template <typename Step> auto RunStep(const QString& what, Step&& step) -> decltype(step());

[[noreturn]] void ThrowLinkFailure(const QString& what, const QString& reason);

} // namespace trv

#include "link/Client.h"

template <typename Step> auto trv::RunStep(const QString& what, Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const ClientError& e) {
        ThrowLinkFailure(what, e.message());
    }
}
