#pragma once

#include "import/ImportedMessage.h"

#include <QByteArrayView>

class QIODevice;

namespace trv {

// Whether text (a file's first bytes, after a byte-order mark and white
// space) begins what "content query" prints: "Row: 0 name=" or "No result
// found.".
bool LooksLikeContentQuery(QByteArrayView text);

// Reads saved "adb shell content query --uri content://sms" output with
// ContentQueryReader, the columns taken from the output itself, a piece at a
// time (memory stays flat). Line ends are those of the first line: CR LF
// when "adb shell"'s terminal wrote the file. Each row goes on as the direct
// load takes it (HandOnRecord): address, date in ms, type as folder, read,
// seen, status, body; thread_id is not taken. A NULL value is empty.
//
// Output that is not rows, a row without the first row's columns, and a
// file that ends inside a line (cut short) raise ImportError.
ReadTally ReadContentQuery(QIODevice& device, const ImportSink& sink);

} // namespace trv
