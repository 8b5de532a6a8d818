#pragma once

#include "app/Settings.h"
#include "import/ImportedMessage.h"

class QIODevice;

namespace trv {

// Reads an <smses> XML backup, the format of the most used Android backup
// app (and of two secure messengers' plain exports), as a stream: memory
// stays flat in the file's size (one element's attributes at a time).
//
//   <smses count="N">
//     <sms address date type body read status locked protocol contact_name .../>
//     <mms date msg_box address read locked contact_name ...>
//       <parts><part seq ct text data .../></parts>
//       <addrs><addr address type .../></addrs>
//     </mms>
//   </smses>
//
// The text "null" in an attribute means empty, except in "body", where it is
// the message. An sms "date" is ms since 1970 and "type" its folder (1
// received, 2 sent, 3 draft, 4 outbox, 5 failed, 6 queued); contact_name
// "(Unknown)" means none. An mms becomes one message: its date is ms too,
// msg_box its folder, its text/plain parts joined by line breaks its body,
// the sender (addr type 137) the address of a received one and the
// recipients (151 to, 130 cc, 129 bcc) that of any other, joined by "~".
// Every part is kept in the message: the layout (seq -1 or
// application/smil) and text parts with their text, the others with the
// bytes their "data" holds in base64, decoded as the file streams in
// (PartDataFilter), so a picture's text is never held whole; one without
// readable bytes is kept empty and marked unreadable, one of more than
// partCap bytes keeps only their count (the merge refuses it by name). The addresses are kept with
// their roles, and m_id, sub and m_type in the header. Other elements are skipped.
//
// Numeric references to surrogate halves are mended (SurrogateRepairDevice).
// A file that is not well-formed to its end, has another root element, or
// declares entities raises ImportError; a record without a date or with a
// type outside 1 to 6 is refused through the sink.
ReadTally ReadSmsesXml(QIODevice& device, const ImportSink& sink,
                       qint64 partCap = DEFAULT_MMS_PART_CAP_MB << 20);

} // namespace trv
