/*
 * Turns a search keyword into a LIKE pattern the trigram index can serve without missing a match.
 * Each character is checked against its group of case variants, and a scratch index is asked once
 * per group whether it folds them all alike; the answer is kept for the process. Characters that
 * fail become a one-character wildcard, which only widens the result.
 */
#include "store/IndexedKeyword.h"

#include "store/UnicodeLike.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace trv {
namespace {

constexpr int TRIGRAM = 3;

// Characters that the search folds alike, by their folded form; only groups
// of two or more (a character alone is found as it is).
const std::unordered_map<char32_t, std::vector<char32_t>>& FoldGroups() {
    // Built on the first call by walking all code points but the surrogates. The folded form joins
    // its group last: K and the Kelvin sign both fold to k, giving three members.
    static const auto groups = [] {
        std::unordered_map<char32_t, std::vector<char32_t>> all;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const char32_t folded = QChar::toCaseFolded(c);
            if (folded != c)
                all[folded].push_back(c);
        }
        for (auto& [folded, members] : all)
            members.push_back(folded);
        return all;
    }();
    return groups;
}

// Asks the engine's own trigram index whether a three-fold run of each
// member finds the runs of all the others, in a scratch database in memory.
class FoldProbe {
public:
    FoldProbe() {
        sqlite3_open(":memory:", &db_);
        // The same LIKE that Connection::Open registers for a store, so the probe is answered as a
        // store's query would be.
        RegisterUnicodeLike(db_);
        sqlite3_exec(db_, "create virtual table t using fts5(x, tokenize='trigram')", nullptr,
                     nullptr, nullptr);
    }
    ~FoldProbe() { sqlite3_close(db_); }
    FoldProbe(const FoldProbe&) = delete;
    FoldProbe& operator=(const FoldProbe&) = delete;

    bool agrees(const std::vector<char32_t>& members) {
        sqlite3_exec(db_, "delete from t", nullptr, nullptr, nullptr);
        for (char32_t c : members) {
            if (!exec("insert into t (x) values (?)", Run(c)).has_value())
                return false;
        }
        // Every member must find every row: with three members, each of the three queries has to
        // count 3. A failed statement also counts as disagreement, which costs precision but loses
        // no match.
        for (char32_t c : members) {
            const auto found = exec("select count(*) from t where x like ?", Run(c));
            if (!found || *found != qint64(members.size()))
                return false;
        }
        return true;
    }

private:
    static QByteArray Run(char32_t c) {
        const QString one = QString::fromUcs4(&c, 1);
        return one.repeated(TRIGRAM).toUtf8();
    }

    std::optional<qint64> exec(const char* sql, const QByteArray& value) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return std::nullopt;
        }
        sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        // A statement without rows, such as the insert, yields 0, so an empty result means failure
        // only.
        std::optional<qint64> result;
        if (rc == SQLITE_ROW)
            result = sqlite3_column_int64(stmt, 0);
        else if (rc == SQLITE_DONE)
            result = 0;
        sqlite3_finalize(stmt);
        return result;
    }

    sqlite3* db_ = nullptr;
};

bool FoldAgrees(char32_t c) {
    const auto& groups = FoldGroups();
    const auto group = groups.find(QChar::toCaseFolded(c));
    if (group == groups.end())
        return true;
    static std::mutex mutex;
    static std::unordered_map<char32_t, bool> known;
    // Held through the probe as well, since all threads share its one table and the map.
    const std::lock_guard lock(mutex);
    const auto [it, added] = known.emplace(group->first, false);
    if (added) {
        static FoldProbe probe;
        it->second = probe.agrees(group->second);
    }
    return it->second;
}

} // namespace

std::optional<QString> IndexPattern(const QString& keyword) {
    QString pattern = QStringLiteral("%");
    int run = 0;
    int longest = 0;
    for (const char32_t c : keyword.toUcs4()) {
        const bool wildcard = c == U'%' || c == U'_';
        const bool found = wildcard || FoldAgrees(c);
        // Wildcards and replaced characters both break the run: "ab%cd" reaches only 2 and gets no
        // pattern, while "ab_cde" reaches 3.
        run = found && !wildcard ? run + 1 : 0;
        longest = std::max(longest, run);
        if (found)
            pattern += QString::fromUcs4(&c, 1);
        else
            pattern += QLatin1Char('_');
    }
    if (longest < TRIGRAM)
        return std::nullopt;
    // With nothing replaced this equals the search's own pattern, which lets IndexedSearch leave
    // out its second LIKE.
    return pattern + QLatin1Char('%');
}

} // namespace trv
