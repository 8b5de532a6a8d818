#include "import/PartDataFilter.h"

#include "document/DocumentEncoding.h"
#include "import/Base64Text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace trv {
namespace {

constexpr qint64 SLICE = 64 * 1024;
// Output gathered before a read is answered.
constexpr qsizetype OUT_BATCH = 64 * 1024;
// How far the file's first bytes are read for its XML declaration.
constexpr qsizetype DECLARATION_BYTES = 256;
// The most all parts not yet taken keep in memory together.
constexpr qint64 ALL_IN_MEMORY = 16 << 20;
// The longest reference read in a value ("&#x0000000A;"), its "&" and ";"
// included.
constexpr qsizetype LONGEST_REFERENCE = 32;
// What ReferencedCharacter() gives for a reference XML does not allow.
constexpr int NOT_XML = -1;

// The bytes that end a run of a data value's characters: its quote (either),
// a reference, a "<", and bytes that can be no character of the value as
// base64 and may be none of XML either (controls, and all of non-ASCII).
constexpr std::array<bool, 256> MakeStops() {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 256; ++c)
        stops[size_t(c)] = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x80;
    for (char c : {'"', '\'', '&', '<'})
        stops[size_t(quint8(c))] = true;
    return stops;
}
constexpr std::array<bool, 256> STOPS = MakeStops();

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// True when the file's XML declaration (in its first bytes) names no
// encoding or one whose bytes below 0x80 are ASCII and nothing else: UTF-8,
// ASCII, the ISO and Windows Latin sets. In others (UTF-7's "+", say) the
// bytes of a value do not mean what they say.
bool AsciiAsAscii(QByteArrayView head) {
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    if (!head.startsWith("<?xml"))
        return true;
    const qsizetype end = head.indexOf("?>");
    if (end < 0)
        return false;
    const QByteArray declaration = head.first(end).toByteArray();
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    qsizetype i = at + 8;
    while (i < declaration.size() &&
           (declaration[i] == '=' || declaration[i] == ' ' || declaration[i] == '\t' ||
            declaration[i] == '\n' || declaration[i] == '\r'))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return false;
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    if (close < 0)
        return false;
    const QByteArray name = declaration.sliced(i + 1, close - i - 1).toLower();
    for (const char* ascii : {"utf-8", "utf8", "us-ascii", "ascii", "latin1", "latin-1"})
        if (name == ascii)
            return true;
    for (const char* family : {"iso-8859-", "iso8859-", "windows-125", "cp125"})
        if (name.startsWith(family))
            return true;
    return false;
}

bool IsReferenceCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#' ||
           c == '_' || c == ':' || c == '.' || c == '-' || c == '+';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A character that ends an attribute's or an element's name.
bool EndsName(char c) {
    return IsSpace(c) || c == '=' || c == '>' || c == '/' || c == '"' || c == '\'' || c == '<';
}

// The character a reference in a value stands for; NOT_XML for an entity
// the file cannot use (none is declared), a malformed number or a character
// XML does not allow. A surrogate half counts as a character: the device
// behind mends those.
int ReferencedCharacter(QByteArrayView name) {
    if (name.startsWith('#')) {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        // Read as the XML reader behind reads it (a "0x" after "&#x" too).
        bool ok = !digits.isEmpty();
        const uint code = ok ? digits.toByteArray().toUInt(&ok, hex ? 16 : 10) : 0;
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                             (code >= 0x20 && code <= 0x10FFFF && code != 0xFFFE && code != 0xFFFF);
        return ok && allowed ? int(code) : NOT_XML;
    }
    if (name == "amp")
        return '&';
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    return NOT_XML;
}

} // namespace

// The part whose data is being decoded.
struct PartDataFilter::Decoding {
    Decoding(qint64 number, qint64 cap, qint64 memoryLimit)
        : token(number), builder(cap, memoryLimit) {}
    qint64 token;
    Base64Decoder decoder;
    PartBytes::Builder builder;
    QByteArray bytes;  // decoded, not yet given to the builder
    QByteArray head;   // the value's first raw bytes, to know "null"
    bool plain = true; // no reference in the value
};

PartDataFilter::PartDataFilter(QIODevice* source, qint64 partCap)
    : source_(source), partCap_(partCap) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

PartDataFilter::~PartDataFilter() = default;

std::optional<PartDataFilter::Data> PartDataFilter::take(QStringView value) {
    if (passThrough_ || !value.startsWith(u'#'))
        return std::nullopt;
    // The token's digits; what follows them is what the value held that
    // is no base64.
    qsizetype digits = 1;
    while (digits < value.size() && value[digits] >= u'0' && value[digits] <= u'9')
        ++digits;
    bool ok = false;
    const qint64 token = value.sliced(1, digits - 1).toLongLong(&ok);
    const auto found = ok ? decoded_.find(token) : decoded_.end();
    if (found == decoded_.end())
        return std::nullopt;
    // The reader meets the tokens in order: those before this one that it
    // passed by (a part where no message has parts) are let go.
    for (; oldestToken_ < token; ++oldestToken_) {
        const auto passed = decoded_.find(oldestToken_);
        if (passed == decoded_.end())
            continue;
        decodedInMemory_ -= passed->bytes.memoryUsed();
        decoded_.erase(passed);
    }
    oldestToken_ = token + 1;
    Data data = std::move(found.value());
    decoded_.erase(found);
    decodedInMemory_ -= data.bytes.memoryUsed();
    return data;
}

bool PartDataFilter::atEnd() const {
    return outPos_ == out_.size() && sourceDone_ && available() == 0;
}

qint64 PartDataFilter::bytesAvailable() const {
    return out_.size() - outPos_ + QIODevice::bytesAvailable();
}

qint64 PartDataFilter::readData(char* data, qint64 maxSize) {
    // Reads are filled as far as asked: a reader handed a few bytes may take
    // them for the end.
    // What was read goes, so the buffer holds at most a batch and a step.
    out_.remove(0, outPos_);
    outPos_ = 0;
    while (out_.size() - outPos_ < std::max<qint64>(maxSize, 1) && step()) {
        if (out_.size() - outPos_ >= OUT_BATCH)
            break;
    }
    const qint64 n = std::min<qint64>(maxSize, out_.size() - outPos_);
    std::memcpy(data, out_.constData() + outPos_, size_t(n));
    outPos_ += n;
    return n;
}

bool PartDataFilter::need(qsizetype n) {
    while (available() < n && !sourceDone_) {
        in_.remove(0, pos_);
        pos_ = 0;
        // Read into the buffer's own room, so a source giving a few bytes a
        // read costs no slice of its own each time. A file gives nothing only
        // at its end (or on a read error, which the reader behind meets as a
        // document cut short).
        const qsizetype held = in_.size();
        in_.resize(held + SLICE);
        const qint64 got = source_->read(in_.data() + held, SLICE);
        in_.resize(held + std::max<qint64>(got, 0));
        if (got <= 0)
            sourceDone_ = true;
        sourceRead_ += std::max<qint64>(got, 0);
    }
    return available() >= n;
}

void PartDataFilter::pass(qsizetype n) {
    give(QByteArrayView(here(), n));
    pos_ += n;
}

void PartDataFilter::give(QByteArrayView bytes) {
    out_.append(bytes);
    emitted_ += bytes.size();
}

void PartDataFilter::noteShift() {
    shifts_.push_back({emitted_, sourceRead_ - available()});
}

qint64 PartDataFilter::sourceOffset(qint64 offset) const {
    const auto after = std::upper_bound(shifts_.begin(), shifts_.end(), offset,
                                        [](qint64 at, const Shift& s) { return at < s.output; });
    if (after == shifts_.begin())
        return offset;
    const Shift& shift = *std::prev(after);
    return shift.source + (offset - shift.output);
}

bool PartDataFilter::step() {
    if (!started_) {
        started_ = true;
        need(DECLARATION_BYTES);
        const QByteArrayView head(here(), std::min(available(), DECLARATION_BYTES));
        passThrough_ = SniffDocumentEncoding(head) != DocumentEncoding::Utf8 || !AsciiAsAscii(head);
    }
    if (!need(1)) {
        if (decoding_)
            endData(); // cut short inside a value: the reader behind says so
        return false;
    }
    if (passThrough_) {
        pass(available());
        return true;
    }
    switch (state_) {
    case State::Text:
        stepText();
        break;
    case State::Markup:
        stepUntil(">");
        break;
    case State::Comment:
        stepUntil("-->");
        break;
    case State::CData:
        stepUntil("]]>");
        break;
    case State::Instruction:
        stepUntil("?>");
        break;
    case State::PartTag:
        stepPartTag();
        break;
    case State::AttributeName:
        stepAttributeName();
        break;
    case State::AttributeEquals:
        stepAttributeEquals();
        break;
    case State::Value:
        stepValue();
        break;
    case State::Data:
        stepData();
        break;
    }
    return true;
}

void PartDataFilter::stepText() {
    const auto* lt = static_cast<const char*>(std::memchr(here(), '<', size_t(available())));
    if (!lt) {
        pass(available());
        return;
    }
    pass(lt - here());
    need(9);
    const QByteArrayView ahead(here(), std::min<qsizetype>(available(), 9));
    const auto begins = [&](QByteArrayView start, State next) {
        if (!ahead.startsWith(start))
            return false;
        pass(start.size());
        state_ = next;
        return true;
    };
    if (begins("<!--", State::Comment) || begins("<![CDATA[", State::CData) ||
        begins("<?", State::Instruction))
        return;
    if (ahead.size() >= 6 && ahead.startsWith("<part") && EndsName(ahead[5])) {
        pass(5);
        state_ = State::PartTag;
        return;
    }
    pass(1);
    state_ = State::Markup;
}

void PartDataFilter::stepUntil(QByteArrayView end) {
    const QByteArrayView rest(here(), available());
    const qsizetype at = rest.indexOf(end);
    if (at >= 0) {
        pass(at + end.size());
        state_ = State::Text;
        return;
    }
    // The end may be cut by the slice: its first bytes wait for the next.
    const qsizetype keep = sourceDone_ ? 0 : std::min(available(), end.size() - 1);
    if (available() - keep > 0)
        pass(available() - keep);
    else
        need(available() + 1);
}

void PartDataFilter::stepPartTag() {
    const char c = *here();
    if (IsSpace(c) || c == '/') {
        pass(1);
    } else if (c == '>') {
        pass(1);
        state_ = State::Text;
    } else if (EndsName(c)) {
        // Not a tag the reader behind will take: let it say so.
        state_ = State::Markup;
    } else {
        attributeName_.clear();
        state_ = State::AttributeName;
    }
}

void PartDataFilter::stepAttributeName() {
    qsizetype n = 0;
    while (n < available() && !EndsName(here()[n]))
        ++n;
    if (attributeName_.size() <= 8)
        attributeName_.append(here(), std::min<qsizetype>(n, 9));
    pass(n);
    if (n < available())
        state_ = State::AttributeEquals;
}

void PartDataFilter::stepAttributeEquals() {
    const char c = *here();
    if (IsSpace(c) || c == '=') {
        pass(1);
    } else if (c == '"' || c == '\'') {
        quote_ = c;
        pass(1);
        if (attributeName_ == "data")
            beginData();
        else
            state_ = State::Value;
    } else {
        state_ = State::Markup;
    }
}

void PartDataFilter::stepValue() {
    const auto* end = static_cast<const char*>(std::memchr(here(), quote_, size_t(available())));
    if (!end) {
        pass(available());
        return;
    }
    pass(end - here() + 1);
    state_ = State::PartTag;
}

void PartDataFilter::beginData() {
    const qint64 token = ++nextToken_;
    give("#" + QByteArray::number(token));
    noteShift();
    const qint64 memoryLimit = decodedInMemory_ < ALL_IN_MEMORY ? PART_BYTES_IN_MEMORY : 0;
    decoding_ = std::make_unique<Decoding>(token, partCap_, memoryLimit);
    state_ = State::Data;
}

void PartDataFilter::stepData() {
    Decoding& d = *decoding_;
    const char* p = here();
    const qsizetype n = available();
    qsizetype run = 0;
    while (run < n && !STOPS[quint8(p[run])])
        ++run;
    d.decoder.feed(p, run, d.bytes);
    if (d.head.size() < 5)
        d.head.append(p, std::min<qsizetype>(run, 5 - d.head.size()));
    pos_ += run;
    if (d.bytes.size() >= SLICE) {
        d.builder.append(d.bytes.constData(), d.bytes.size());
        d.bytes.clear();
    }
    if (run == n)
        return;
    const char c = p[run];
    if (c == '&') {
        takeReference();
    } else if ((c == '"' || c == '\'') && c != quote_) {
        d.decoder.feed(&c, 1, d.bytes);
        d.plain = false;
        pos_ += 1;
    } else if (c != quote_ && c != '<') {
        // No base64; passed on after the token, for the reader behind to
        // refuse when it is no XML character either.
        give(QByteArrayView(&c, 1));
        d.decoder.feed(&c, 1, d.bytes);
        d.plain = false;
        pos_ += 1;
    } else if (c == '<') {
        endData();
        state_ = State::Text;
    } else {
        endData();
        pass(1);
        state_ = State::PartTag;
    }
}

void PartDataFilter::takeReference() {
    // A number may have any count of leading zeros: they are dropped, so
    // the reference fits the look-ahead.
    need(3);
    const char* r = here();
    const qsizetype digitsAt = available() >= 3 && r[1] == '#' && (r[2] == 'x' || r[2] == 'X') ? 3
                               : available() >= 2 && r[1] == '#'                               ? 2
                                                                                               : 0;
    while (digitsAt > 0 && need(digitsAt + 2) && here()[digitsAt] == '0' &&
           IsHexDigit(here()[digitsAt + 1]))
        in_.remove(pos_ + digitsAt, 1);
    need(LONGEST_REFERENCE);
    const QByteArrayView ahead(here(), std::min(available(), LONGEST_REFERENCE));
    // A reference is "&", ASCII name characters (or "#" and digits), ";".
    qsizetype semicolon = 1;
    while (semicolon < ahead.size() && IsReferenceCharacter(ahead[semicolon]))
        ++semicolon;
    if (semicolon == ahead.size() || ahead[semicolon] != ';')
        semicolon = -1;
    Decoding& d = *decoding_;
    d.plain = false;
    const char bad = '&';
    if (semicolon < 0) {
        // No reference: no base64, and no XML, which the reader behind
        // finds in the "&" passed on after the token.
        give("&");
        d.decoder.feed(&bad, 1, d.bytes);
        pos_ += 1;
        return;
    }
    const int character = ReferencedCharacter(ahead.sliced(1, semicolon - 1));
    if (character == NOT_XML)
        give(ahead.first(semicolon + 1)); // for the reader behind to refuse
    const char c = character >= 0 && character < 128 ? char(character) : bad;
    d.decoder.feed(&c, 1, d.bytes);
    pos_ += semicolon + 1;
}

void PartDataFilter::endData() {
    noteShift();
    Decoding& d = *decoding_;
    const bool base64 = d.decoder.finish(d.bytes);
    d.builder.append(d.bytes.constData(), d.bytes.size());
    Data data{d.builder.finish(), base64 && d.builder.ok(),
              d.plain && (d.head.isEmpty() || d.head == "null")};
    if (!data.base64)
        data.bytes = {};
    decodedInMemory_ += data.bytes.memoryUsed();
    decoded_.insert(d.token, std::move(data));
    decoding_.reset();
}

} // namespace trv
