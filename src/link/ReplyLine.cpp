/*
 * Cuts one LF-terminated line off the front of the received bytes and reports how many to drop;
 * the caller keeps the buffer and the scan position.
 */
#include "link/ReplyLine.h"

#include "link/Client.h"
#include "link/LinkText.h"

namespace trv {

qsizetype TakeReplyLine(QByteArrayView pending, qsizetype scanned, QString& line) {
    const qsizetype lf = pending.indexOf('\n', scanned);
    if (lf >= 0 && lf <= MAX_LINE_LENGTH) {
        qsizetype end = lf;
        if (end > 0 && pending.at(end - 1) == '\r')
            --end;
        line.resize(end);
        for (qsizetype i = 0; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(pending.at(i));
            line[i] = QChar(byte < 0x80 ? char16_t(byte) : u'?');
        }
        return lf + 1;
    }
    // Exactly MAX_LINE_LENGTH bytes without an LF still wait, because the next byte may be it.
    if (pending.size() > MAX_LINE_LENGTH)
        throw ClientError(
            LinkText::tr("The phone sent a line longer than %1 bytes.").arg(MAX_LINE_LENGTH));
    return -1;
}

} // namespace trv
