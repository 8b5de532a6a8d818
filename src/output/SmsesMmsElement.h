#pragma once

#include "store/MessageRow.h"

class QIODevice;

namespace trv {

class MmsReader;
struct MmsHeader;

// Text as XML 1.0 can hold it: control characters but tab, line feed and
// carriage return, and U+FFFE and U+FFFF, become U+FFFD.
QString xmlSafeText(const QString& text);

// Writes one stored MMS as an <smses> <mms> element to device, with its
// <parts> (text and layout as "text", the others' bytes as base64 in
// "data", copied from the store a chunk at a time) and its <addrs>. The
// element is written as UTF-8 text straight to device, so the caller's XML
// writer must have closed its open tag first. contactName: the name kept
// for the address, empty when none. Raises OutputError when device refuses.
void writeSmsesMms(QIODevice& device, const MessageRow& row, const MmsHeader& header,
                   MmsReader& reader, const QString& contactName);

} // namespace trv
