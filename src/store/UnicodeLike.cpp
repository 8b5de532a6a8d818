#include "store/UnicodeLike.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace trv {
namespace {

// Pattern tokens outside the Unicode range stand for the two wildcards.
constexpr char32_t ANY_RUN = 0xFFFFFFFF; // %
constexpr char32_t ANY_ONE = 0xFFFFFFFE; // _
constexpr char32_t REPLACEMENT = 0xFFFD;

// The folded form of every character of the Basic Multilingual Plane, made
// once: a search folds every character of every message it reads.
const std::vector<char32_t>& BmpFolds() {
    static const std::vector<char32_t> folds = [] {
        std::vector<char32_t> table(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c)
            table[c] = QChar::toCaseFolded(c);
        return table;
    }();
    return folds;
}

inline char32_t Fold(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    static const char32_t* const bmp = BmpFolds().data();
    return c < 0x10000 ? bmp[c] : QChar::toCaseFolded(c);
}

// Reads one code point of UTF-8 (as SQLite hands text over) at s, which is
// before end and not ASCII; a broken sequence reads as the replacement.
inline char32_t DecodeUtf8(const unsigned char*& s, const unsigned char* end) {
    const unsigned char b = *s++;
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || end - s < extra)
        return REPLACEMENT;
    char32_t c = b & (0x3F >> extra);
    for (int i = 0; i < extra; ++i)
        c = (c << 6) | (*s++ & 0x3F);
    return c;
}

// Decodes UTF-8 into folded code points.
void FoldUtf8(const unsigned char* s, int size, std::u32string& out) {
    out.clear();
    const unsigned char* end = s + size;
    while (s < end) {
        if (*s < 0x80) {
            out.push_back(Fold(*s++));
            continue;
        }
        out.push_back(Fold(DecodeUtf8(s, end)));
    }
}

// Writes c as UTF-8 at out; returns the bytes written (1 to 4).
inline size_t PutUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | ((c >> 18) & 0x07));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// A character folded, as UTF-8.
struct FoldedUtf8 {
    char bytes[3];
    quint8 size;
};

// The folded UTF-8 of every two-byte UTF-8 sequence, by its eleven bits.
const std::vector<FoldedUtf8>& TwoByteFolds() {
    static const std::vector<FoldedUtf8> folds = [] {
        std::vector<FoldedUtf8> table(0x800);
        for (char32_t c = 0; c < 0x800; ++c) {
            char bytes[4];
            FoldedUtf8& f = table[c];
            f.size = quint8(PutUtf8(Fold(c), bytes));
            std::memcpy(f.bytes, bytes, sizeof f.bytes);
        }
        return table;
    }();
    return folds;
}

// Lower-cases eight ASCII bytes at once: a byte from 'A' to 'Z' gains 0x20.
inline quint64 FoldAsciiWord(quint64 w) {
    constexpr quint64 ONES = 0x0101010101010101ULL;
    constexpr quint64 HIGH = 0x8080808080808080ULL;
    const quint64 atLeastA = w + ONES * (0x80 - 'A');
    const quint64 aboveZ = w + ONES * (0x80 - 'Z' - 1);
    return w | (((atLeastA & ~aboveZ) & HIGH) >> 2);
}

// Folds UTF-8 text into folded UTF-8 held in buffer, so that a folded
// literal is found by a plain byte search (a UTF-8 sequence never matches
// inside another character). ASCII runs, most of any text, go eight bytes
// at a time. Folding one character never takes more than half as many bytes
// again (two become three at most), which sizes the buffer.
std::string_view FoldUtf8ToUtf8(const unsigned char* s, int size, std::string& buffer) {
    const size_t room = size_t(size) + size_t(size) / 2 + 4;
    if (buffer.size() < room)
        buffer.resize(room);
    char* const o = buffer.data();
    size_t used = 0;
    const unsigned char* end = s + size;
    while (s < end) {
        if (end - s >= 8) {
            quint64 w;
            std::memcpy(&w, s, 8);
            if ((w & 0x8080808080808080ULL) == 0) {
                w = FoldAsciiWord(w);
                std::memcpy(o + used, &w, 8);
                used += 8;
                s += 8;
                continue;
            }
        }
        if (*s < 0x80) {
            const unsigned char b = *s++;
            o[used++] = char((b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b);
            continue;
        }
        if ((*s & 0xE0) == 0xC0 && end - s >= 2 && (s[1] & 0xC0) == 0x80) {
            // Latin, Greek, Cyrillic and more: two bytes, folded by table.
            static const FoldedUtf8* const two = TwoByteFolds().data();
            const FoldedUtf8& f = two[((s[0] & 0x1F) << 6) | (s[1] & 0x3F)];
            std::memcpy(o + used, f.bytes, sizeof f.bytes); // the room has four spare bytes
            used += f.size;
            s += 2;
            continue;
        }
        used += PutUtf8(Fold(DecodeUtf8(s, end)), o + used);
    }
    return {o, used};
}

// A compiled pattern: folded literals and the two wildcard tokens. A pattern
// of the form %literal% (the keyword search) is matched as a plain search.
struct LikePattern {
    std::u32string tokens;
    std::u32string literal;
    bool containsLiteral = false;
    std::optional<char32_t> escape;
    // For a plain search: the literal as UTF-8 and a searcher over it, made
    // once the pattern has its final place (the searcher points into it).
    std::string literalUtf8;
    std::optional<std::boyer_moore_horspool_searcher<const char*>> searcher;

    void prepareSearch() {
        if (!containsLiteral)
            return;
        literalUtf8.clear();
        char bytes[4];
        for (char32_t c : literal)
            literalUtf8.append(bytes, PutUtf8(c, bytes));
        searcher.emplace(literalUtf8.data(), literalUtf8.data() + literalUtf8.size());
    }
};

LikePattern Compile(const std::u32string& folded, const std::u32string& raw,
                    std::optional<char32_t> escape) {
    LikePattern p;
    p.escape = escape;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (escape && raw[i] == *escape && i + 1 < raw.size()) {
            p.tokens.push_back(folded[++i]);
        } else if (raw[i] == U'%') {
            if (p.tokens.empty() || p.tokens.back() != ANY_RUN)
                p.tokens.push_back(ANY_RUN);
        } else if (raw[i] == U'_') {
            p.tokens.push_back(ANY_ONE);
        } else {
            p.tokens.push_back(folded[i]);
        }
    }
    const auto& t = p.tokens;
    if (t.size() >= 2 && t.front() == ANY_RUN && t.back() == ANY_RUN) {
        p.literal = t.substr(1, t.size() - 2);
        p.containsLiteral =
            p.literal.find_first_of(std::u32string{ANY_RUN, ANY_ONE}) == std::u32string::npos;
    }
    return p;
}

// Wildcard match with one back-tracking point: enough for % and _.
bool MatchTokens(std::u32string_view pat, std::u32string_view txt) {
    size_t p = 0, t = 0, starP = std::u32string_view::npos, starT = 0;
    while (t < txt.size()) {
        if (p < pat.size() && (pat[p] == ANY_ONE || pat[p] == txt[t])) {
            ++p;
            ++t;
        } else if (p < pat.size() && pat[p] == ANY_RUN) {
            starP = p++;
            starT = t;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == ANY_RUN)
        ++p;
    return p == pat.size();
}

// The text (UTF-8) matches the pattern.
bool MatchUtf8(const LikePattern& pattern, const unsigned char* text, int size) {
    if (pattern.searcher) {
        thread_local std::string folded;
        const std::string_view t = FoldUtf8ToUtf8(text, size, folded);
        return std::search(t.data(), t.data() + t.size(), *pattern.searcher) != t.data() + t.size();
    }
    thread_local std::u32string folded;
    FoldUtf8(text, size, folded);
    return MatchTokens(pattern.tokens, folded);
}

LikePattern CompileUtf8(const unsigned char* s, int size, std::optional<char32_t> escape) {
    std::u32string folded, raw;
    FoldUtf8(s, size, folded);
    raw.reserve(folded.size());
    // The raw code points tell wildcards and the escape from letters.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s), size);
    for (char32_t c : text.toUcs4())
        raw.push_back(c);
    return Compile(folded, raw, escape);
}

std::optional<char32_t> EscapeArgument(sqlite3_context* ctx, sqlite3_value* value, bool& ok) {
    ok = true;
    const auto* s = sqlite3_value_text(value);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(s), sqlite3_value_bytes(value));
    const QList<uint> ucs = text.toUcs4();
    if (ucs.size() != 1) {
        sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        ok = false;
        return std::nullopt;
    }
    return char32_t(ucs.front());
}

void FreePattern(void* p) {
    delete static_cast<LikePattern*>(p);
}

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // NULL result, as SQLite's own LIKE gives
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        bool ok = false;
        escape = EscapeArgument(ctx, argv[2], ok);
        if (!ok)
            return;
    }
    // The pattern is usually one bound value for the whole statement: compile
    // it once and keep it with the statement.
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern || pattern->escape != escape) {
        pattern = new LikePattern(
            CompileUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), escape));
        pattern->prepareSearch();
        sqlite3_set_auxdata(ctx, 0, pattern, FreePattern);
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    sqlite3_result_int(
        ctx,
        MatchUtf8(*pattern, sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1])) ? 1 : 0);
}

} // namespace

void RegisterUnicodeLike(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr,
                               nullptr);
}

bool UnicodeLike(QStringView pattern, QStringView text, std::optional<char32_t> escape) {
    const QByteArray p = pattern.toUtf8();
    const QByteArray t = text.toUtf8();
    LikePattern compiled =
        CompileUtf8(reinterpret_cast<const unsigned char*>(p.constData()), int(p.size()), escape);
    compiled.prepareSearch();
    return MatchUtf8(compiled, reinterpret_cast<const unsigned char*>(t.constData()),
                     int(t.size()));
}

} // namespace trv
