#pragma once

#include "transfer/CancelToken.h"
#include "transfer/CompanionProtocol.h"

#include <QByteArray>
#include <QString>

namespace trv {

class Client;

// How many bytes the upload hands to the client between two looks at the
// cancel request. The client gathers them into full writes, so the phone
// sees one byte stream either way.
inline constexpr qint64 UPLOAD_SLICE_SIZE = 4096;

// Sends the document at path (see UploadPayload for its bytes): the status handshake, "SetSms|<n>",
// the n bytes in order, then the final reply. Returns Completed when that reply is "SetSms|OK";
// UnexpectedReply when a reply did not match; EmptyDocument when there was nothing to send;
// NotConnected; Cancelled when cancel was raised, in which case what was handed over is sent,
// nothing more, and no reply is read. A broken link or an unreadable file raises TransferError,
// and so does a reply that comes before the last byte has been sent and flushed: a
// confirmation is only taken when it is read after the whole upload.
ExchangeResult UploadSmsFile(Client& client, const QString& path,
                             const CancelToken& cancel = NeverCancelled());

} // namespace trv
