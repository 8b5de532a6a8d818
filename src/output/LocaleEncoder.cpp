/*
 * Converts text to the bytes of one encoding, chosen in the constructor and kept in kind_. UTF-8,
 * Latin-1 and ASCII need no system converter; a name not matched there gets an iconv handle, or
 * raises an error on Windows. append() picks the conversion, and encode() and fromUtf8() build on
 * it. The iconv handle carries state, so two threads must not use one encoder at the same time.
 */
#include "output/LocaleEncoder.h"

#include "output/OutputError.h"
#include "output/OutputText.h"

#include <QString>
#include <QStringEncoder>
#include <cerrno>

#ifndef Q_OS_WIN
#include <iconv.h>
#include <langinfo.h>
#endif

namespace trv {
namespace {

// Lets spellings of one name compare equal: "iso_8859-1" becomes "ISO88591" and "ANSI_X3.4-1968"
// becomes "ANSIX3.41968".
QByteArray Normalised(const QByteArray& codeset) {
    QByteArray name = codeset.toUpper();
    name.replace('-', "").replace('_', "");
    return name;
}

#ifndef Q_OS_WIN
// The byte order is named because plain "UTF-16" would leave iconv to look for a byte-order mark
// or assume an order.
constexpr const char* UTF16_NATIVE = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";
#endif

} // namespace

QByteArray LocaleEncoder::LocaleCodeset() {
#ifdef Q_OS_WIN
    return QByteArrayLiteral("System");
#else
    // QCoreApplication has set the C library's locale from the environment.
    return QByteArray(nl_langinfo(CODESET));
#endif
}

LocaleEncoder::LocaleEncoder() : LocaleEncoder(LocaleCodeset()) {}

LocaleEncoder::LocaleEncoder(const QByteArray& codeset) {
    const QByteArray name = Normalised(codeset);
    if (name == "UTF8") {
        kind_ = Kind::Utf8;
    } else if (name == "ISO88591" || name == "LATIN1") {
        kind_ = Kind::Latin1;
    } else if (name == "ANSIX3.41968" || name == "ASCII" || name == "USASCII") {
        kind_ = Kind::Ascii;
    } else if (name == "SYSTEM") {
        kind_ = Kind::System;
    } else {
#ifdef Q_OS_WIN
        throw OutputError(
            OutputText::tr("Unknown text encoding \"%1\".").arg(QString::fromLatin1(codeset)));
#else
        // Takes codeset as given, since the hyphens that Normalised() drops may be part of the
        // name the system knows.
        iconv_t handle = iconv_open(codeset.constData(), UTF16_NATIVE);
        if (handle == iconv_t(-1))
            throw OutputError(OutputText::tr("The system cannot write the text encoding \"%1\".")
                                  .arg(QString::fromLatin1(codeset)));
        kind_ = Kind::Iconv;
        iconv_ = handle;
#endif
    }
}

LocaleEncoder::~LocaleEncoder() {
#ifndef Q_OS_WIN
    if (iconv_)
        iconv_close(iconv_t(iconv_));
#endif
}

QByteArray LocaleEncoder::encode(QStringView text) {
    QByteArray out;
    append(text, out);
    return out;
}

const QByteArray& LocaleEncoder::fromUtf8(const QByteArray& utf8, QByteArray& scratch) {
    if (kind_ == Kind::Utf8)
        return utf8;
    scratch.clear();
    append(QString::fromUtf8(utf8), scratch);
    return scratch;
}

void LocaleEncoder::append(QStringView text, QByteArray& out) {
    switch (kind_) {
    case Kind::Utf8:
        out += text.toUtf8();
        return;
    case Kind::Latin1:
        appendLimited(text, out, 0xff);
        return;
    case Kind::Ascii:
        appendLimited(text, out, 0x7f);
        return;
    case Kind::System:
        // The Windows code page conversion puts in its own default character.
        out += QStringEncoder(QStringConverter::System).encode(text);
        return;
    case Kind::Iconv:
        appendIconv(text, out);
        return;
    }
}

// One substitute per character: a surrogate pair is one character.
void LocaleEncoder::appendLimited(QStringView text, QByteArray& out, char16_t highest) const {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* dst = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        *dst++ = u <= highest ? char(u) : SUBSTITUTE;
    }
    out.truncate(dst - out.constData());
}

void LocaleEncoder::appendIconv(QStringView text, QByteArray& out) {
#ifndef Q_OS_WIN
    auto* handle = iconv_t(iconv_);
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
    size_t inLeft = size_t(text.size()) * 2;
    while (inLeft > 0) {
        const qsizetype start = out.size();
        // A first estimate, not a limit: 10 units left are 20 bytes, which gives room for 56. If
        // that is too small, iconv reports E2BIG with in and inLeft moved past what it converted,
        // and the loop goes on with new room.
        const size_t room = inLeft * 2 + 16;
        out.resize(start + qsizetype(room));
        char* dst = out.data() + start;
        size_t outLeft = room;
        const size_t rc = iconv(handle, &in, &inLeft, &dst, &outLeft);
        out.truncate(dst - out.constData());
        if (rc != size_t(-1) || errno == E2BIG)
            continue;
        // EILSEQ (cannot be held) or EINVAL (a broken surrogate at the end):
        // substitute the character and go on after it.
        out += SUBSTITUTE;
        const char16_t u = *reinterpret_cast<const char16_t*>(in);
        const size_t skip = QChar::isHighSurrogate(u) && inLeft >= 4 ? 4 : 2;
        in += skip;
        inLeft -= skip;
    }
    // Encodings with shift states end in their initial state.
    char tail[16];
    char* dst = tail;
    size_t tailLeft = sizeof tail;
    // A null input makes iconv write whatever returns the output to its initial state, so
    // separately encoded chunks can follow one another in a file.
    iconv(handle, nullptr, nullptr, &dst, &tailLeft);
    out.append(tail, dst - tail);
#else
    Q_UNUSED(text);
    Q_UNUSED(out);
#endif
}

} // namespace trv
