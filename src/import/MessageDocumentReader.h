#pragma once

#include "import/ImportedMessage.h"

class QIODevice;

namespace trv {

// Reads this program's own message document (what a load downloads) through
// the load's own reader (ReadSmsDocument, which mends surrogate halves), and
// hands each record on as a message: "date" in ms, "type" its folder; a
// record without either is refused. The terminal id is not taken: it names
// the phone a load came from, not this store's. A document that does not
// parse raises TransferError.
ReadTally ReadMessageDocument(QIODevice& device, const ImportSink& sink);

} // namespace trv
