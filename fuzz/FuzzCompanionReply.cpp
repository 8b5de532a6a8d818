// The companion's replies: the bytes of a reply stream are framed into lines
// as the client frames them, and each line is read as every reply the
// exchanges expect (the status, the size, the upload's two confirmations).
#include "link/Client.h"
#include "link/ReplyLine.h"
#include "transfer/CompanionProtocol.h"
#include "transfer/ExchangeSteps.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView stream(reinterpret_cast<const char*>(data), qsizetype(size));
    QString line;
    qsizetype at = 0;
    try {
        for (;;) {
            const qsizetype taken = trv::TakeReplyLine(stream.sliced(at), 0, line);
            if (taken < 0)
                break;
            at += taken;
            // What the framing promises: a bounded line of 7-bit text
            // without its line end.
            if (line.size() > trv::MAX_LINE_LENGTH)
                __builtin_trap();
            for (const QChar c : line)
                if (c.unicode() >= 0x80 || c == u'\n')
                    __builtin_trap();
            volatile bool ready = line == trv::REPLY_OK;
            const QStringList size = trv::ReplyFields(line, trv::CMD_GET_SMS);
            volatile qint64 bytes = size.isEmpty() ? 0 : trv::AnnouncedSize(size.at(1));
            const QStringList upload = trv::ReplyFields(line, trv::CMD_SET_SMS);
            ready = !upload.isEmpty() && upload.at(1) == trv::REPLY_OK;
            (void)ready;
            (void)bytes;
        }
    } catch (const trv::ClientError&) {
        // an over-long line: refused, as the client refuses it
    }
    return 0;
}
