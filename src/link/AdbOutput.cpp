/*
 * Turns the raw bytes a command printed into text and picks out the lines worth showing. Decoding
 * comes first, and the line helpers then work on the decoded text. Both searches for a telling
 * line split the text and walk it from the end, so the latest match wins, and the search for an
 * error line falls back on the last non-blank one.
 */
#include "link/AdbOutput.h"

#include <QStringDecoder>

namespace trv {
namespace {

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char byte : mark)
        if (static_cast<unsigned char>(bytes[i++]) != byte)
            return false;
    return true;
}

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString DecodeCommandOutput(const QByteArray& bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return Decode(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    // The mark is two bytes long, so FF FE 41 00 leaves 41 00, which reads as "A".
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return Decode(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return Decode(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    return Decode(QStringConverter::System, bytes);
}

QStringList SplitOutputLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // CR LF must count as one break: "a\r\n\r\nb" gives "a", "" and "b". Without this step
        // each LF would add an empty line of its own.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text without a closing break still yields its last piece; after a closing break start equals
    // the size and nothing is added.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QString JoinOutputLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

QString LastOutputLine(const QString& text) {
    const QStringList lines = SplitOutputLines(text);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    return {};
}

QString AdbReasonLine(const QString& text) {
    const QStringList lines = SplitOutputLines(text);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->trimmed().startsWith(QLatin1String("error:")))
            return line->trimmed();
    return LastOutputLine(text);
}

QString AsciiLower(const QString& text) {
    QString lowered = text;
    for (QChar& c : lowered)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return lowered;
}

} // namespace trv
