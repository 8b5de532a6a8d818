#include "store/UnicodeLike.h"

#include <QChar>
#include <QList>
#include <QString>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace trv {
namespace {

// Pattern tokens outside the Unicode range stand for the two wildcards.
constexpr char32_t ANY_RUN = 0xFFFFFFFF; // %
constexpr char32_t ANY_ONE = 0xFFFFFFFE; // _
constexpr char32_t REPLACEMENT = 0xFFFD;

inline char32_t Fold(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// Decodes UTF-8 (as SQLite hands text over) into folded code points.
void FoldUtf8(const unsigned char* s, int size, std::u32string& out) {
    out.clear();
    const unsigned char* end = s + size;
    while (s < end) {
        const unsigned char b = *s;
        if (b < 0x80) {
            out.push_back((b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b);
            ++s;
            continue;
        }
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = b & (0x3F >> extra);
        ++s;
        if (extra == 0 || end - s < extra) {
            out.push_back(REPLACEMENT);
            continue;
        }
        for (int i = 0; i < extra; ++i)
            c = (c << 6) | (*s++ & 0x3F);
        out.push_back(Fold(c));
    }
}

void FoldUtf16(QStringView text, std::u32string& out) {
    out.clear();
    for (char32_t c : text.toUcs4())
        out.push_back(Fold(c));
}

// A compiled pattern: folded literals and the two wildcard tokens. A pattern
// of the form %literal% (the keyword search) is matched as a plain search.
struct LikePattern {
    std::u32string tokens;
    std::u32string literal;
    bool containsLiteral = false;
    std::optional<char32_t> escape;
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

bool Match(const LikePattern& pattern, std::u32string_view text) {
    if (pattern.containsLiteral)
        return text.find(pattern.literal) != std::u32string_view::npos;
    return MatchTokens(pattern.tokens, text);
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
        sqlite3_set_auxdata(ctx, 0, pattern, FreePattern);
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    thread_local std::u32string text;
    FoldUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), text);
    sqlite3_result_int(ctx, Match(*pattern, text) ? 1 : 0);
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
    std::u32string folded, raw, txt;
    FoldUtf16(pattern, folded);
    for (char32_t c : pattern.toUcs4())
        raw.push_back(c);
    FoldUtf16(text, txt);
    return Match(Compile(folded, raw, escape), txt);
}

} // namespace trv
