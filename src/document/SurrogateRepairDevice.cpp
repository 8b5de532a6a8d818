#include "document/SurrogateRepairDevice.h"

#include "document/DocumentEncoding.h"
#include "document/DocumentText.h"
#include "document/ValueLimit.h"

#include <algorithm>
#include <cstring>

namespace trv {
namespace {

constexpr qint64 SLICE = 64 * 1024;
constexpr int MAX_DIGITS = 8; // longer references are left to the XML reader

bool IsHighHalf(quint32 code) {
    return code >= 0xD800 && code <= 0xDBFF;
}
bool IsLowHalf(quint32 code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A numeric character reference at p ("&#NNN;" or "&#xHHH;").
struct Reference {
    enum Kind { Cut, None, Found } kind = None;
    quint32 code = 0;
    qsizetype length = 0;
};

Reference ParseReference(const char* p, const char* end) {
    const char* q = p + 1;
    if (q >= end)
        return {Reference::Cut};
    if (*q++ != '#')
        return {};
    if (q >= end)
        return {Reference::Cut};
    const bool hex = *q == 'x';
    if (hex)
        ++q;
    quint32 code = 0;
    int digits = 0;
    for (;; ++q, ++digits) {
        if (q >= end)
            return {Reference::Cut};
        const int value = DigitValue(*q, hex);
        if (value < 0)
            break;
        if (digits == MAX_DIGITS)
            return {};
        code = code * (hex ? 16 : 10) + quint32(value);
    }
    if (digits == 0 || *q != ';')
        return {};
    return {Reference::Found, code, q + 1 - p};
}

void AppendReference(QByteArray& out, quint32 code) {
    out.append("&#", 2);
    out.append(QByteArray::number(code));
    out.append(';');
}

} // namespace

SurrogateRepairDevice::SurrogateRepairDevice(QIODevice* source) : source_(source) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SurrogateRepairDevice::atEnd() const {
    return outPos_ == out_.size() && (overLimit_ || (in_.isEmpty() && source_->atEnd()));
}

qint64 SurrogateRepairDevice::bytesAvailable() const {
    return out_.size() - outPos_ + QIODevice::bytesAvailable();
}

qint64 SurrogateRepairDevice::readData(char* data, qint64 maxSize) {
    // Reads are filled as far as asked: a reader handed a few bytes (a slice
    // ending just after a cut-off reference) may take them for the end.
    while (out_.size() - outPos_ < maxSize) {
        if (!fill())
            break;
    }
    const qint64 n = std::min<qint64>(maxSize, out_.size() - outPos_);
    std::memcpy(data, out_.constData() + outPos_, size_t(n));
    outPos_ += n;
    return n;
}

bool SurrogateRepairDevice::fill() {
    out_.remove(0, outPos_);
    outPos_ = 0;
    // A file gives an empty slice only at its end (or on a read error, which
    // the XML reader then meets as a document cut short).
    if (overLimit_)
        return false;
    const QByteArray slice = source_->read(SLICE);
    if (!started_) {
        started_ = true;
        passThrough_ = SniffDocumentEncoding(slice) != DocumentEncoding::Utf8;
        bigEndian_ = slice.startsWith("\xFE\xFF") || (!slice.isEmpty() && slice[0] == 0);
    }
    if (!watch(slice, slice.isEmpty()))
        return false;
    if (slice.isEmpty() && in_.isEmpty())
        return false;
    if (passThrough_) {
        out_.append(slice);
        return true;
    }
    in_.append(slice);
    mend(slice.isEmpty());
    return true;
}

void SurrogateRepairDevice::mend(bool sourceDone) {
    const char* begin = in_.constData();
    const char* end = begin + in_.size();
    const char* p = begin;
    out_.reserve(out_.size() + in_.size() + 16);
    while (p < end) {
        const char* amp = static_cast<const char*>(std::memchr(p, '&', size_t(end - p)));
        if (!amp) {
            out_.append(p, end - p);
            p = end;
            break;
        }
        out_.append(p, amp - p);
        p = amp;
        Reference first = ParseReference(p, end);
        Reference second;
        if (first.kind == Reference::Found && IsHighHalf(first.code))
            second = ParseReference(p + first.length, end);
        // A high half at the very end is cut too: its low half may follow.
        if ((first.kind == Reference::Cut || second.kind == Reference::Cut) && !sourceDone)
            break; // the rest comes with the next slice
        if (first.kind != Reference::Found || (!IsHighHalf(first.code) && !IsLowHalf(first.code))) {
            out_.append(*p++);
            continue;
        }
        ++repairs_;
        if (IsHighHalf(first.code) && second.kind == Reference::Found && IsLowHalf(second.code)) {
            AppendReference(out_, 0x10000 + ((first.code - 0xD800) << 10) + (second.code - 0xDC00));
            p += first.length + second.length;
        } else {
            AppendReference(out_, 0xFFFD);
            p += first.length;
        }
    }
    in_.remove(0, p - begin);
}

QString SurrogateRepairDevice::readingFault(QStringView declaredEncoding) const {
    if (overLimit_)
        return DocumentText::tr("it holds a value longer than %1, more than any message holds")
            .arg(ValueLimitText());
    const bool utf8 = declaredEncoding.isEmpty() ||
                      declaredEncoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
                      declaredEncoding.compare(u"UTF8", Qt::CaseInsensitive) == 0;
    if (utf8_.firstBad() >= 0 && utf8)
        return DocumentText::tr("it is not UTF-8: the byte at offset %1 (0x%2) begins no UTF-8 "
                                "character, and the file declares no other encoding")
            .arg(sourceOffsets_ ? sourceOffsets_(utf8_.firstBad()) : utf8_.firstBad())
            .arg(utf8_.badByte(), 2, 16, QLatin1Char('0'));
    return {};
}

bool SurrogateRepairDevice::watch(const QByteArray& slice, bool sourceDone) {
    if (passThrough_) {
        watchWide(slice);
    } else {
        const qsizetype last = slice.lastIndexOf('<');
        run_ = last >= 0 ? slice.size() - 1 - last : run_ + slice.size();
        utf8_.feed(slice);
        if (sourceDone)
            utf8_.finish();
    }
    if (run_ > MAX_VALUE_BYTES)
        overLimit_ = true;
    return !overLimit_;
}

void SurrogateRepairDevice::watchWide(const QByteArray& slice) {
    // Two bytes a code unit, in the file's byte order; a unit cut by the
    // slice waits for its second byte.
    for (qsizetype i = 0; i < slice.size(); ++i) {
        if (pendingByte_ < 0) {
            pendingByte_ = quint8(slice[i]);
            continue;
        }
        const quint8 first = quint8(pendingByte_);
        const quint8 second = quint8(slice[i]);
        pendingByte_ = -1;
        const bool less = bigEndian_ ? first == 0 && second == '<' : first == '<' && second == 0;
        run_ = less ? 0 : run_ + 2;
    }
}

} // namespace trv
