#include "document/DocumentEncoding.h"

#include "document/DocumentText.h"

#include <QChar>

namespace trv {
namespace {

bool Starts(QByteArrayView head, QByteArrayView prefix) {
    return head.size() >= prefix.size() && head.first(prefix.size()) == prefix;
}

} // namespace

DocumentEncoding SniffDocumentEncoding(QByteArrayView head) {
    static constexpr char utf32Le[] = {'\xFF', '\xFE', 0, 0};
    static constexpr char utf32Be[] = {0, 0, '\xFE', '\xFF'};
    if (Starts(head, QByteArrayView(utf32Le, 4)) || Starts(head, QByteArrayView(utf32Be, 4)))
        return DocumentEncoding::Utf32;
    if (Starts(head, "\xFF\xFE") || Starts(head, "\xFE\xFF"))
        return DocumentEncoding::Utf16;
    if (head.size() >= 4) {
        // A character of the first four bytes with three zero bytes, or two
        // zero bytes side by side: only a 32-bit form writes those.
        const bool z0 = head[0] == 0, z1 = head[1] == 0, z2 = head[2] == 0, z3 = head[3] == 0;
        if ((z0 && z1) || (z2 && z3) || (z1 && z2))
            return DocumentEncoding::Utf32;
    }
    if (head.size() >= 2 && (head[0] == 0) != (head[1] == 0))
        return DocumentEncoding::Utf16;
    return DocumentEncoding::Utf8;
}

QString EncodingRefusal(QByteArrayView head, qint64 size) {
    switch (SniffDocumentEncoding(head)) {
    case DocumentEncoding::Utf32:
        return DocumentText::tr("it is written in UTF-32, which is not accepted");
    case DocumentEncoding::Utf16:
        if (size % 2 != 0)
            return DocumentText::tr("it is UTF-16 of an odd number of bytes");
        return {};
    case DocumentEncoding::Utf8:
        return {};
    }
    return {};
}

void Utf8Check::feed(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size() && bad_ < 0; ++i) {
        const quint8 b = quint8(bytes[i]);
        if (due_ > 0) {
            if (b < low_ || b > high_) {
                bad_ = lead_;
                break;
            }
            --due_;
            low_ = 0x80;
            high_ = 0xBF;
            continue;
        }
        if (b < 0x80)
            continue;
        lead_ = fed_ + i;
        leadByte_ = b;
        // The second byte's bounds keep out overlong forms, surrogates and
        // code points past U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            due_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            due_ = 2;
            low_ = b == 0xE0 ? 0xA0 : 0x80;
            high_ = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            due_ = 3;
            low_ = b == 0xF0 ? 0x90 : 0x80;
            high_ = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            bad_ = lead_;
        }
    }
    fed_ += bytes.size();
}

void Utf8Check::finish() {
    if (bad_ < 0 && due_ > 0)
        bad_ = lead_;
}

qint64 RepairLoneSurrogates(QString& text) {
    qint64 repairs = 0;
    const qsizetype size = text.size();
    const QChar* chars = text.constData();
    qsizetype i = 0;
    // Most text holds no surrogate at all: look before writing.
    while (i < size && !chars[i].isSurrogate())
        ++i;
    while (i < size) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < size &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            i += 2;
            continue;
        }
        if (QChar::isSurrogate(u)) {
            text[i] = QChar::ReplacementCharacter;
            ++repairs;
        }
        ++i;
    }
    return repairs;
}

} // namespace trv
