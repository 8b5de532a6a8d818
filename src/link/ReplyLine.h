#pragma once

#include <QByteArrayView>
#include <QString>

namespace trv {

// The framing of the companion's reply lines, apart from the socket: the
// bytes up to the next LF, one CR before it dropped, each byte of 0x80 or
// more read as '?', at most MAX_LINE_LENGTH of them before the LF.
//
// pending holds the bytes received and not yet taken; the search for LF
// starts at scanned (bytes before it were searched on an earlier call).
// Returns how many bytes the line took, its LF included, with the line in
// line; -1 when its LF has not come yet. Raises ClientError when the line
// is already longer than MAX_LINE_LENGTH.
qsizetype TakeReplyLine(QByteArrayView pending, qsizetype scanned, QString& line);

} // namespace trv
