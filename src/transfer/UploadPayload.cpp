/*
 * Prepares a document file's bytes for sending. The constructor maps or reads the file, drops the
 * mark and asks InWireForm(); only a "no" costs a pass through ToWireForm(). bytes_ is a view into
 * either the mapped file or owned_, so both have to live as long as the payload.
 */
#include "transfer/UploadPayload.h"

#include "transfer/TransferError.h"
#include "transfer/TransferText.h"

#include <QString>
#include <cstring>

namespace trv {
namespace {

constexpr char UTF8_MARK[] = "\xEF\xBB\xBF";
constexpr quint64 ONES = 0x0101010101010101ull;
constexpr quint64 HIGHS = 0x8080808080808080ull;

// The XOR turns a matching byte into 0x00, subtracting 1 sets its high bit, and ~v drops bytes
// whose high bit was already set. A 0x0A sought as '\n' goes 0x00, 0xFF, 0x80.
constexpr bool HasByte(quint64 word, unsigned char byte) {
    const quint64 v = word ^ (ONES * byte);
    return ((v - ONES) & ~v & HIGHS) != 0;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at p (at most end), 0 when invalid:
// no overlong forms, no surrogates, nothing past U+10FFFF.
int SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
    // 0xC0 and 0xC1 could only start overlong forms, so they get 0, as does a continuation byte in
    // first place.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // ED A0 80 would be the surrogate U+D800, so after ED the second byte stops at 9F; after
        // E0 one below A0 would be overlong.
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so p[1] is not read past the end: a lone C3 as the last byte
    // gives 0.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!IsContinuation(p[i]))
            return 0;
    }
    return length;
}

[[noreturn]] void ThrowUnreadable(const QFile& file) {
    throw TransferError(TransferText::tr("The message document \"%1\" could not be read: %2")
                            .arg(file.fileName(), file.errorString()));
}

} // namespace

bool UploadPayload::InWireForm(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n"))
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Eight plain ASCII bytes without a line break at a time.
        quint64 word;
        if (end - p >= 8) {
            std::memcpy(&word, p, 8);
            // A block holding a line break or a non-ASCII byte takes one step below, and the loop
            // then tries eight bytes again from there.
            if ((word & HIGHS) == 0 && !HasByte(word, '\r') && !HasByte(word, '\n')) {
                p += 8;
                continue;
            }
        }
        if (*p == '\r') {
            if (end - p < 2 || p[1] != '\n')
                return false;
            p += 2;
        } else if (*p == '\n') {
            return false;
        } else if (*p < 0x80) {
            ++p;
        } else {
            const int length = SequenceLength(p, end);
            if (length == 0)
                return false;
            p += length;
        }
    }
    return true;
}

QByteArray UploadPayload::ToWireForm(QByteArrayView bytes) {
    QString text = QString::fromUtf8(bytes);
    // CR LF goes first, or each would turn into two line feeds. "a\r\nb\rc" becomes "a\nb\nc" here
    // and leaves as "a\r\nb\r\nc\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toUtf8();
}

UploadPayload::UploadPayload(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        ThrowUnreadable(file_);
    const qint64 size = file_.size();
    QByteArrayView whole;
    // An empty file, or one that cannot be mapped, is read into owned_ instead.
    if (uchar* mapped = size > 0 ? file_.map(0, size) : nullptr) {
        whole = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
    } else {
        owned_ = file_.readAll();
        if (file_.error() != QFileDevice::NoError)
            ThrowUnreadable(file_);
        whole = owned_;
    }
    if (whole.startsWith(QByteArrayView(UTF8_MARK)))
        whole = whole.sliced(3);
    if (InWireForm(whole)) {
        bytes_ = whole;
    } else {
        // whole may view owned_ itself; the conversion is finished before the assignment lets the
        // old bytes go.
        owned_ = ToWireForm(whole);
        bytes_ = owned_;
    }
}

} // namespace trv
