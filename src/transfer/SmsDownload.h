#pragma once

#include "transfer/CancelToken.h"
#include "transfer/CompanionProtocol.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

namespace trv {

class Client;

// Called after every chunk with the share of the document now in the file,
// 0 to 100 (truncated).
using ProgressFn = std::function<void(int percent)>;

// Fetches the companion's message document into the file at path: the status
// handshake, "GetSms|1", then "GetStream" slices of at most the client's
// receive buffer, each followed by CHUNK_PAUSE_MS. The connection stays open.
//
// Returns Completed with the whole document in the file; NotConnected,
// UnexpectedReply (a reply that did not match, or a negative size) and
// EmptyDocument (size 0) before any file is made; Cancelled when cancel was
// raised, after the chunk in hand was written and the pause had passed (the
// file then holds what came). A broken link, an unwritable file or a chunk
// reply longer than the length asked for raises TransferError; the file is closed on every way out,
// holding what arrived.
ExchangeResult DownloadSmsFile(Client& client, const QString& path, const ProgressFn& progress = {},
                               const CancelToken& cancel = NeverCancelled());

// Where the document's bytes go as they arrive.
struct DownloadSink {
    // Once the size is known, before the first chunk is asked for.
    std::function<void(qint64 size)> begin;
    // Each chunk as it arrives, before the pause after it, so whatever the
    // sink does with it overlaps the pause; still: the bytes not yet taken,
    // this chunk's included. It may raise to end the download.
    std::function<void(QByteArrayView chunk, qint64 still)> take;
};

// The same exchange handing the chunks to sink instead of a file.
ExchangeResult DownloadSmsDocument(Client& client, const DownloadSink& sink,
                                   const ProgressFn& progress = {},
                                   const CancelToken& cancel = NeverCancelled());

} // namespace trv
