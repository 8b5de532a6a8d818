#include "store/IndexedSearch.h"

#include "store/IndexedKeyword.h"
#include "store/SearchIndex.h"

#include <QList>
#include <algorithm>
#include <iterator>
#include <utility>

namespace trv {
namespace {

// RecIDs the first window holds, how much each next one grows, and the
// most one holds, which bounds the time of one read.
constexpr qint64 FIRST_WINDOW = 1024;
constexpr qint64 WINDOW_GROWTH = 8;
constexpr qint64 LARGEST_WINDOW = 262'144;

// Each message the index hands over costs a look-up of its own: a keyword
// that matches more than one message in SHARE_LIMIT, over the RecIDs read so
// far, is quicker found by reading every message in order. The share is
// judged once JUDGED_MATCHES matches or JUDGED_SPAN RecIDs are read, so a
// small store always uses the index.
constexpr qint64 SHARE_LIMIT = 20;
constexpr qint64 JUDGED_MATCHES = 64;
constexpr qint64 JUDGED_SPAN = 65'536;

// A trigram in at least this share of the messages (or this many) is left
// out of the index's pattern, when the keyword has rarer ones: each costs a
// read of its whole list of messages.
constexpr qint64 COMMON_TRIGRAM_SHARE = 64;
constexpr qint64 COMMON_TRIGRAM_MIN = 2048;

// At most cap: in how many messages the index holds the trigram. Reads no
// more of its list than that.
qint64 CappedTrigramCount(Statement& count, const QString& trigram, qint64 cap) {
    count.reset();
    count.bind(1, trigram).bind(2, cap);
    return count.step() ? count.int64(0) : 0;
}

// The index's pattern with the characters that only common trigrams cover
// turned into _: still wider than the keyword's, so nothing is missed, and
// the index reads only the lists of the rarer trigrams. Unchanged when
// every trigram is common.
QString WithoutCommonTrigrams(Connection& connection, const QString& indexPattern,
                              qint64 messages) {
    const qint64 cap = std::max(COMMON_TRIGRAM_MIN, messages / COMMON_TRIGRAM_SHARE);
    // The index's own list of terms, in this connection's temporary schema:
    // the store file is not touched.
    connection.exec(QStringLiteral("create virtual table if not exists temp.SmsSearchTerms "
                                   "using fts5vocab(main, 'SmsSearch', 'instance')"));
    Statement count = connection.prepare(QStringLiteral(
        "select count(*) from (select 1 from temp.SmsSearchTerms where term = ? limit ?)"));
    const QList<uint> chars = indexPattern.toUcs4();
    const auto wildcard = [](uint c) { return c == '%' || c == '_'; };
    std::vector<bool> covered(size_t(chars.size()), false);
    bool anyCommon = false;
    bool anyRare = false;
    for (qsizetype i = 0; i + 3 <= chars.size(); ++i) {
        if (wildcard(chars[i]) || wildcard(chars[i + 1]) || wildcard(chars[i + 2]))
            continue;
        // The index folds letters to lower case.
        QString trigram;
        for (qsizetype k = i; k < i + 3; ++k) {
            const char32_t lower = QChar::toLower(char32_t(chars[k]));
            trigram += QString::fromUcs4(&lower, 1);
        }
        if (CappedTrigramCount(count, trigram, cap) >= cap) {
            anyCommon = true;
            continue;
        }
        anyRare = true;
        covered[size_t(i)] = covered[size_t(i + 1)] = covered[size_t(i + 2)] = true;
    }
    if (!anyCommon || !anyRare)
        return indexPattern;
    QList<uint> narrowed = chars;
    for (qsizetype i = 0; i < narrowed.size(); ++i) {
        if (!wildcard(narrowed[i]) && !covered[size_t(i)])
            narrowed[i] = '_';
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(narrowed.constData()),
                             narrowed.size());
}

} // namespace

std::unique_ptr<IndexedSearch> IndexedSearch::Open(Connection& connection, const QString& keyword,
                                                   const QString& scopeCondition,
                                                   BindScope bindScope, qint64 first, qint64 last) {
    std::optional<QString> indexPattern = IndexPattern(keyword);
    if (!indexPattern)
        return nullptr;
    const SearchIndexState state = ReadSearchIndexState(connection);
    if (!state.complete)
        return nullptr;
    return std::unique_ptr<IndexedSearch>(
        new IndexedSearch(WithoutCommonTrigrams(connection, *indexPattern, state.lastRecId),
                          QLatin1Char('%') + keyword + QLatin1Char('%'), scopeCondition,
                          std::move(bindScope), first, last));
}

IndexedSearch::IndexedSearch(QString indexPattern, QString pattern, QString scopeCondition,
                             BindScope bindScope, qint64 first, qint64 last)
    : indexPattern_(std::move(indexPattern)), pattern_(std::move(pattern)),
      scopeCondition_(std::move(scopeCondition)), bindScope_(std::move(bindScope)), first_(first),
      windowEnd_(first - 1), last_(last), window_(FIRST_WINDOW) {}

qint64 IndexedSearch::read(Connection& connection, int maxRows, std::vector<qint64>& ids) {
    int found = 0;
    for (;;) {
        while (taken_ < pending_.size()) {
            const Match match = pending_[taken_++];
            if (match.inScope) {
                ids.push_back(match.id);
                ++found;
            }
            if (found >= maxRows)
                return taken_ < pending_.size() ? match.id : windowEnd_;
        }
        if (windowEnd_ >= last_ || !worthReading())
            return windowEnd_;
        readWindow(connection);
    }
}

bool IndexedSearch::worthReading() const {
    const qint64 read = windowEnd_ - first_ + 1;
    const bool judged = textMatches_ >= JUDGED_MATCHES || read >= JUDGED_SPAN;
    return !judged || textMatches_ * SHARE_LIMIT <= read;
}

void IndexedSearch::readWindow(Connection& connection) {
    const qint64 from = windowEnd_ + 1;
    const qint64 to = std::min(last_, from + window_ - 1);
    window_ = std::min(window_ * WINDOW_GROWTH, LARGEST_WINDOW);
    // Parameters: ?1 the index's pattern, ?2 the search's own where the
    // index's is wider, ?3 and ?4 the RecID range, the scope's from ?5 on.
    // The scope is a column of its own rather than a condition, so that
    // messages outside it still count as text matches.
    const bool exact = indexPattern_ == pattern_;
    const bool joined = !exact || !scopeCondition_.isEmpty();
    const auto run = [&](QLatin1String column) {
        QString sql = QStringLiteral("select f.rowid, ") +
                      (scopeCondition_.isEmpty() ? QStringLiteral("1") : scopeCondition_) +
                      QStringLiteral(" from SmsSearch f");
        if (joined)
            sql += QStringLiteral(" join SmsTable s on s.RecID = f.rowid");
        sql += QStringLiteral(" where f.%1 like ?1 and f.rowid between ?3 and ?4").arg(column);
        if (!exact)
            sql += QStringLiteral(" and s.%1 like ?2").arg(column);
        Statement query = connection.prepare(sql + QStringLiteral(" order by f.rowid"));
        query.bind(1, indexPattern_);
        if (!exact)
            query.bind(2, pattern_);
        query.bind(3, from).bind(4, to);
        if (bindScope_)
            bindScope_(query, 5);
        std::vector<Match> found;
        while (query.step())
            found.push_back({query.int64(0), query.int64(1) != 0});
        return found;
    };
    const std::vector<Match> inAddress = run(QLatin1String("address"));
    const std::vector<Match> inBody = run(QLatin1String("body"));
    // Joined in RecID order, a message both columns match once.
    pending_.clear();
    taken_ = 0;
    std::set_union(inAddress.begin(), inAddress.end(), inBody.begin(), inBody.end(),
                   std::back_inserter(pending_),
                   [](const Match& a, const Match& b) { return a.id < b.id; });
    textMatches_ += qint64(pending_.size());
    windowEnd_ = to;
}

} // namespace trv
