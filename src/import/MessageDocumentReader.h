#pragma once

#include "import/ImportedMessage.h"

class QIODevice;

namespace trv {

class SyncSmsObj;

// Hands one record of the message provider's columns on as a message ("date"
// in ms, "type" its folder; refused without either), through message, which
// is reused. Shared by the readers whose records are the provider's rows.
void HandOnRecord(SyncSmsObj& record, ImportedMessage& message, const ImportSink& sink);

// Reads this program's own message document (what a load downloads) through
// the load's own reader (ReadSmsDocument, which mends surrogate halves), and
// hands each record on as a message: "date" in ms, "type" its folder; a
// record without either is refused. The terminal id is not taken: it names
// the phone a load came from, not this store's. A document that does not
// parse raises DocumentError.
ReadTally ReadMessageDocument(QIODevice& device, const ImportSink& sink);

} // namespace trv
