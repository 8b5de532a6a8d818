#pragma once

#include <QByteArray>
#include <QStringView>

namespace trv {

// Encodes text in the encoding of the user's locale (the Windows build uses
// the ANSI code page), with no byte-order mark. A character the encoding
// cannot hold becomes the substitute character.
class LocaleEncoder {
public:
    static constexpr char SUBSTITUTE = '?';

    // The locale's encoding.
    LocaleEncoder();
    // A named encoding ("UTF-8", "ISO-8859-1", "CP1252", ...). Raises
    // OutputError when the system knows no such encoding.
    explicit LocaleEncoder(const QByteArray& codeset);
    ~LocaleEncoder();
    LocaleEncoder(const LocaleEncoder&) = delete;
    LocaleEncoder& operator=(const LocaleEncoder&) = delete;

    // Appends the encoded text to out.
    void append(QStringView text, QByteArray& out);
    QByteArray encode(QStringView text);
    // UTF-8 text in the encoding: utf8 itself when that is the encoding,
    // else the text encoded into scratch (which is returned).
    const QByteArray& fromUtf8(const QByteArray& utf8, QByteArray& scratch);

    // The name of the locale's encoding as the C library reports it.
    static QByteArray LocaleCodeset();

private:
    enum class Kind { Utf8, Latin1, Ascii, System, Iconv };

    void appendLimited(QStringView text, QByteArray& out, char16_t highest) const;
    void appendIconv(QStringView text, QByteArray& out);

    Kind kind_ = Kind::Utf8;
    void* iconv_ = nullptr; // iconv_t, closed by the destructor
};

} // namespace trv
