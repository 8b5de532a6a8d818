#pragma once

#include "import/ImportedMessage.h"

class QIODevice;

namespace trv {

// Reads messages.ndjson of the open-source Android exporter's v2 layout: one
// JSON object per line, every column value a string, null columns left out,
// vendor columns beside the provider's (ignored here).
//
//   SMS: address, date (ms), type, body, read, seen, status, locked,
//        protocol, error_code, reply_path_present, __display_name, ...
//        A group message may hold several numbers, separated by spaces, in
//        "address" (handed on as written; the store spells it its own way).
//   MMS (a line with msg_box or __parts): date in SECONDS, msg_box, read,
//        seen, locked, __sender_address {address, __display_name},
//        __recipient_addresses [{address, __display_name}], __parts [{seq, ct,
//        text}] with binary parts as files under data/ (left out, counted).
//
// Read line by line: memory stays flat. Lone surrogate halves in strings are
// replaced by U+FFFD and counted. A line that is not a JSON object, or has no
// date or a type outside 1 to 6, is refused through the sink; empty lines
// are skipped. Raises ImportError for a file whose last line ends inside an
// object (cut short) and for a line longer than MAX_VALUE_BYTES.
ReadTally ReadNdjson(QIODevice& device, const ImportSink& sink);

} // namespace trv
