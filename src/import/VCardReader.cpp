#include "import/VCardReader.h"

#include "document/ValueLimit.h"
#include "import/ImportError.h"
#include "import/ImportText.h"

#include <QStringDecoder>
#include <optional>

namespace trv {
namespace {

constexpr qint64 PROGRESS_EVERY = 256; // cards between progress reports

// One property line: "[group.]NAME[;PARAM...]:VALUE".
struct Property {
    QByteArray name; // upper case, without its group
    QList<QByteArray> params;
    QByteArray value;

    // The wanted word must be upper case. Both the bare form and the ENCODING= form match, so
    // "encoding=b" is found by hasParam("B").
    bool hasParam(const QByteArray& wanted) const {
        for (const QByteArray& param : params) {
            const QByteArray upper = param.trimmed().toUpper();
            if (upper == wanted || upper == QByteArray("ENCODING=") + wanted)
                return true;
        }
        return false;
    }
    bool quotedPrintable() const { return hasParam("QUOTED-PRINTABLE"); }
    bool base64() const { return hasParam("BASE64") || hasParam("B"); }
    QByteArray charset() const {
        for (const QByteArray& param : params) {
            // Only the comparison is upper-cased; the name is returned as written, after the 8
            // characters of "CHARSET=".
            if (param.trimmed().toUpper().startsWith("CHARSET="))
                return param.trimmed().mid(8);
        }
        return {};
    }
};

// Where the head (name and parameters) ends: the first colon outside a
// quoted parameter value; -1 when there is none.
qsizetype HeadEnd(const QByteArray& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // In TEL;X="a:b":123 the colon at index 8 is inside quotes, so the result is 11. A quote
        // left open hides every later colon and gives -1.
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

std::optional<Property> ParseProperty(const QByteArray& line) {
    const qsizetype colon = HeadEnd(line);
    // Refuses a line without a colon as well as one that starts with it, which has no name.
    if (colon <= 0)
        return std::nullopt;
    Property property;
    property.params = line.left(colon).split(';');
    QByteArray name = property.params.takeFirst().trimmed();
    // "item1.TEL" has its dot at 5, so the name starts at 6. Without a dot lastIndexOf() gives -1
    // and the name starts at 0, the whole word.
    property.name = name.mid(name.lastIndexOf('.') + 1).toUpper();
    property.value = line.mid(colon + 1);
    if (property.name.isEmpty())
        return std::nullopt;
    return property;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=C3=A9" is the byte pair C3 A9; an "=" not followed by two hex digits
// stays as it is.
QByteArray DecodeQuotedPrintable(const QByteArray& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The length test comes first, so that both digits exist before they are read. For "=C3"
        // it holds at i = 0 (2 < 3), and the byte is 12 * 16 + 3 = 195.
        if (text[i] == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            bytes += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// The value's text, decoded as one unit: valid UTF-8 as UTF-8 (what cards
// are written in, whatever some exporters declare), else the charset the
// property names when this program knows it, else Latin-1, as older
// exporters wrote their code page unmarked. The check is stateless, so a
// value ending in a byte that only begins a UTF-8 sequence ("Jos\xE9") is
// no UTF-8 rather than a character cut off.
QString DecodeText(const Property& property) {
    const QByteArray bytes =
        property.quotedPrintable() ? DecodeQuotedPrintable(property.value) : property.value;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    if (const QByteArray charset = property.charset(); !charset.isEmpty()) {
        QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            const QString declared = decoder.decode(bytes);
            if (!decoder.hasError())
                return declared;
        }
    }
    return QString::fromLatin1(bytes);
}

// The parts of a structured value, split at every unescaped separator.
QStringList SplitUnescaped(const QString& text, QChar separator) {
    QStringList parts{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Escape pairs are copied with their backslash, so the parts can be split again by another
        // separator and must go through Unescape at the end. "a\;b;c" gives "a\;b" and "c".
        if (text[i] == u'\\' && i + 1 < text.size()) {
            parts.last() += text[i];
            parts.last() += text[++i];
        } else if (text[i] == separator) {
            parts << QString();
        } else {
            parts.last() += text[i];
        }
    }
    return parts;
}

QString Unescape(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both characters of a pair are consumed together, so an escaped backslash followed by "n"
        // stays a backslash and an "n". A lone backslash at the end is kept.
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            plain += next == u'n' || next == u'N' ? QChar(u'\n') : next;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// "Family;Given;Middle;Prefix;Suffix" as one reads it: "Prefix Given
// Middle Family Suffix", several values of a part joined by spaces.
QString NameFromStructured(const QString& value) {
    const QStringList parts = SplitUnescaped(value, u';');
    QStringList words;
    // "Doe;Ann;;Dr.;" is picked as "Dr.", "Ann", "", "Doe", "", and simplified() removes the
    // blanks the empty parts leave, giving "Dr. Ann Doe". Values with fewer than five parts are
    // allowed.
    for (const int index : {3, 1, 2, 0, 4}) {
        if (index < parts.size())
            words << SplitUnescaped(parts[index], u',').join(u' ');
    }
    // Unescaping waits until both splits are done; earlier, an escaped comma or semicolon would
    // look like a separator.
    return Unescape(words.join(u' ')).simplified();
}

QString NumberFromTel(const QString& value) {
    QString number = Unescape(value).trimmed();
    // "tel:+1555;ext=5" becomes "+1555". Parameters are cut only behind the scheme; a plain value
    // keeps its semicolons.
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number = number.mid(4).section(u';', 0, 0);
    return number.trimmed();
}

// Refuses a line (with its folded continuations) longer than any value a
// card holds, before it is copied.
void CheckLength(qint64 length, qint64 lineNumber) {
    if (length > MAX_VALUE_BYTES)
        throw ImportError(
            ImportText::tr("The contacts file is refused: line %1 is longer than %2, more than "
                           "any card holds.")
                .arg(lineNumber)
                .arg(ValueLimitText()));
}

// The lines of the file, one at a time, with the physical line number of
// each line's start.
class LineSource {
public:
    // A UTF-8 byte order mark is stepped over, or the first line would not equal "BEGIN:VCARD".
    explicit LineSource(const QByteArray& data) : data_(data) {
        if (data_.startsWith("\xEF\xBB\xBF"))
            pos_ = 3;
    }

    bool atEnd() const { return pos_ >= data_.size(); }
    qint64 lineNumber() const { return line_; }
    qint64 position() const { return pos_; }

    // The next physical line, without its line break.
    QByteArray take() {
        const qsizetype end = data_.indexOf('\n', pos_);
        const qsizetype stop = end < 0 ? data_.size() : end;
        CheckLength(stop - pos_, line_ + 1);
        QByteArray line = data_.mid(pos_, stop - pos_);
        if (line.endsWith('\r'))
            line.chop(1);
        pos_ = stop + 1;
        ++line_;
        return line;
    }
    bool nextIsFolded() const { return !atEnd() && (data_[pos_] == ' ' || data_[pos_] == '\t'); }

private:
    // Not a copy: the bytes must outlive this object.
    const QByteArray& data_;
    qsizetype pos_ = 0;
    qint64 line_ = 0;
};

class CardReader {
public:
    CardReader(const QByteArray& data, const VCardSink& sink, const VCardProgress& progress)
        : lines_(data), sink_(sink), progress_(progress) {}

    // Outside a card only BEGIN:VCARD and blank lines are accepted. Other text means a wrong kind
    // of file before the first complete card, and a damaged file after it.
    VCardTally run() {
        while (!lines_.atEnd()) {
            const QByteArray line = logicalLine();
            const QByteArray word = line.trimmed().toUpper();
            if (inCard_)
                takeCardLine(line, word);
            else if (word == "BEGIN:VCARD")
                begin();
            else if (!word.isEmpty())
                throw ImportError(
                    tally_.cards == 0
                        ? ImportText::tr("The file is not a contacts file (vCard): line %1 is "
                                         "not \"BEGIN:VCARD\".")
                              .arg(lineStart_)
                        : broken(ImportText::tr("line %1 lies outside any card.").arg(lineStart_)));
        }
        if (inCard_)
            throw ImportError(
                broken(ImportText::tr("the card begun on line %1 is not ended.").arg(cardLine_)));
        if (tally_.cards == 0)
            throw ImportError(ImportText::tr("The file holds no contacts card (vCard)."));
        // Reports the end, which the reports every PROGRESS_EVERY cards would usually miss. An
        // empty progress function must not be called, hence the test.
        if (progress_)
            progress_(lines_.position());
        return tally_;
    }

private:
    // A line with its folded continuations, and with the soft line breaks
    // of a quoted-printable value joined.
    QByteArray logicalLine() {
        lineStart_ = lines_.lineNumber() + 1;
        QByteArray line = lines_.take();
        while (lines_.nextIsFolded()) {
            line += lines_.take().mid(1);
            CheckLength(line.size(), lineStart_);
        }
        if (line.endsWith('=')) {
            const auto property = ParseProperty(line);
            if (property && property->quotedPrintable()) {
                while (line.endsWith('=') && !lines_.atEnd()) {
                    line.chop(1);
                    line += lines_.take();
                    CheckLength(line.size(), lineStart_);
                }
            }
        }
        return line;
    }

    // The word is the line trimmed and in upper case, fit only for recognising BEGIN, END and
    // blank lines; values must come from the untouched line.
    void takeCardLine(const QByteArray& line, const QByteArray& word) {
        if (word == "END:VCARD")
            return end();
        if (word == "BEGIN:VCARD")
            throw ImportError(
                broken(ImportText::tr("line %1 begins a card inside the card begun on line %2.")
                           .arg(lineStart_)
                           .arg(cardLine_)));
        if (word.isEmpty())
            return;
        const auto property = ParseProperty(line);
        if (!property) {
            // Some 2.1 exporters write a photo's base64 lines unindented.
            if (inBase64_)
                return;
            throw ImportError(
                broken(ImportText::tr("line %1 is not a property (NAME:VALUE).").arg(lineStart_)));
        }
        inBase64_ = property->base64();
        take(*property);
    }

    void take(const Property& property) {
        if (property.name == "FN") {
            // A repeated FN replaces the earlier one, as a repeated N does below.
            fullName_ = Unescape(DecodeText(property)).simplified();
        } else if (property.name == "N") {
            structuredName_ = NameFromStructured(DecodeText(property));
        } else if (property.name == "TEL") {
            const QString number = NumberFromTel(DecodeText(property));
            // Numbers are compared as text, so the same number written with different spacing is
            // kept twice.
            if (!number.isEmpty() && !card_.numbers.contains(number))
                card_.numbers << number;
        }
    }

    // Clears everything the previous card left, so that no name or number carries over.
    void begin() {
        inCard_ = true;
        inBase64_ = false;
        cardLine_ = lineStart_;
        card_ = {};
        fullName_.clear();
        structuredName_.clear();
    }

    void end() {
        inCard_ = false;
        ++tally_.cards;
        card_.name = fullName_.isEmpty() ? structuredName_ : fullName_;
        // The number is tested first, so a card lacking both counts only as withoutNumber. Cards
        // thus equals the two passed-over counts plus the calls of the sink.
        if (card_.numbers.isEmpty())
            ++tally_.withoutNumber;
        else if (card_.name.isEmpty())
            ++tally_.withoutName;
        else
            sink_(card_);
        if (progress_ && tally_.cards % PROGRESS_EVERY == 0)
            progress_(lines_.position());
    }

    static QString broken(const QString& what) {
        return ImportText::tr("The contacts file is damaged: %1").arg(what);
    }

    LineSource lines_;
    // References to the caller's functions, valid because the reader lives only within the
    // ReadVCards call.
    const VCardSink& sink_;
    const VCardProgress& progress_;
    VCardTally tally_;
    VCardContact card_;
    QString fullName_;
    QString structuredName_;
    bool inCard_ = false;
    bool inBase64_ = false;
    qint64 lineStart_ = 0;
    qint64 cardLine_ = 0;
};

} // namespace

VCardTally ReadVCards(const QByteArray& file, const VCardSink& sink,
                      const VCardProgress& progress) {
    return CardReader(file, sink, progress).run();
}

} // namespace trv
