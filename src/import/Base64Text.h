#pragma once

#include <QByteArray>
#include <QStringView>
#include <array>
#include <type_traits>

namespace trv {

// Decodes base64 text given piece by piece (line breaks and spaces between
// its characters allowed, padding optional), appending the bytes to an
// output as they come: a long text is never held, only its bytes. Once a
// character is not base64 the decoder has failed and stays so.
class Base64Decoder {
public:
    template <typename Char> void feed(const Char* text, qsizetype length, QByteArray& out);
    // The text has ended: appends the last one or two bytes. False when the
    // text as a whole was not base64 (then out holds bytes of no use).
    bool finish(QByteArray& out);
    bool failed() const { return failed_; }

private:
    static constexpr qint8 SKIP = -2;
    static constexpr qint8 BAD = -1;
    static const std::array<qint8, 128> TABLE;

    quint32 bits_ = 0;
    int held_ = 0;
    qsizetype padding_ = 0;
    bool failed_ = false;
};

template <typename Char>
void Base64Decoder::feed(const Char* text, qsizetype length, QByteArray& out) {
    if (failed_)
        return;
    const qsizetype start = out.size();
    out.resize(start + (length / 4 + 1) * 3);
    char* o = out.data() + start;
    for (qsizetype i = 0; i < length; ++i) {
        const auto u = quint32(std::make_unsigned_t<Char>(text[i]));
        if (u == '=') {
            ++padding_;
            continue;
        }
        const qint8 value = u < 128 ? TABLE[u] : BAD;
        if (value == SKIP)
            continue;
        // Nothing but padding and spaces may follow padding.
        if (value == BAD || padding_ > 0) {
            failed_ = true;
            break;
        }
        bits_ = (bits_ << 6) | quint32(value);
        if (++held_ == 4) {
            *o++ = char(bits_ >> 16);
            *o++ = char(bits_ >> 8);
            *o++ = char(bits_);
            held_ = 0;
            bits_ = 0;
        }
    }
    out.resize(o - out.constData());
}

// Decodes base64 text whole into out, which is cleared first and holds
// nothing more than the decoded bytes: the text is never copied. False,
// with out empty, when the text is not base64.
bool decodeBase64(QStringView text, QByteArray& out);

} // namespace trv
