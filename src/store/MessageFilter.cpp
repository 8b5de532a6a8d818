#include "store/MessageFilter.h"

#include "store/DateSpan.h"
#include "store/IndexedSearch.h"
#include "store/MessageListCursor.h"
#include "store/Store.h"
#include "store/ThreadCryptoContext.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

namespace trv {
namespace {

// A keyword search is split into this many RecID ranges, which the two
// threads take in turn, so a thread slowed by other work takes fewer.
constexpr int SEARCH_SLICES = 32;
// Below this span of RecIDs a second thread is not worth its start.
constexpr qint64 PARALLEL_MIN_SPAN = 50'000;

// The keyword statement of a scope, over all RecIDs or over a range of them.
class KeywordSearch {
public:
    explicit KeywordSearch(const MessageScope& scope)
        : scope_(scope), pattern_(QLatin1Char('%') + scope.keyword + QLatin1Char('%')) {}

    Statement prepare(Connection& connection, bool ranged) const {
        QStringList conditions;
        if (byContact())
            conditions << QStringLiteral("threadId = ?");
        else if (byFolder())
            conditions << QStringLiteral("typeTag = ?");
        if (!scope_.dates.isOpen())
            conditions << DateCondition(scope_.dates, QStringLiteral("dateStr"));
        if (ranged)
            conditions << QStringLiteral("RecID between ? and ?");
        conditions << QStringLiteral("(address like ? or body like ?)");
        return connection.prepare(QStringLiteral("select RecID from SmsTable where ") +
                                  conditions.join(QStringLiteral(" and ")) +
                                  QStringLiteral(" order by RecID"));
    }

    // The search through the full-text index, when it can serve this one.
    // A conversation's own messages are read at once through their index.
    std::unique_ptr<IndexedSearch> openIndexed(Connection& connection, qint64 first,
                                               qint64 last) const {
        if (byContact())
            return nullptr;
        QStringList conditions;
        if (byFolder())
            conditions << QStringLiteral("s.typeTag = ?5");
        if (!scope_.dates.isOpen())
            conditions << DateCondition(scope_.dates, QStringLiteral("s.dateStr"),
                                        byFolder() ? 6 : 5);
        const MessageScope scope = scope_;
        return IndexedSearch::Open(
            connection, scope_.keyword, conditions.join(QStringLiteral(" and ")),
            [scope](Statement& query, int index) {
                if (scope.kind == MessageScope::Kind::Folder)
                    query.bind(index++, scope.typeTag);
                BindDates(query, index, scope.dates);
            },
            first, last);
    }

    // Runs a statement from prepare(), with the range it was prepared for;
    // in a conversation, over one of the scope's threads.
    void run(Statement& query, std::vector<qint64>& ids,
             std::optional<std::pair<qint64, qint64>> range = std::nullopt,
             const QString& thread = {}) const {
        query.reset();
        int index = 1;
        if (byContact())
            query.bind(index++, thread);
        else if (byFolder())
            query.bind(index++, scope_.typeTag);
        index = BindDates(query, index, scope_.dates);
        if (range) {
            query.bind(index++, range->first);
            query.bind(index++, range->second);
        }
        query.bind(index++, pattern_);
        query.bind(index++, pattern_);
        while (query.step())
            ids.push_back(query.int64(0));
        query.reset();
    }

    bool byContact() const {
        return scope_.kind == MessageScope::Kind::Thread ||
               scope_.kind == MessageScope::Kind::Threads;
    }
    bool byFolder() const { return scope_.kind == MessageScope::Kind::Folder; }

private:
    const MessageScope& scope_;
    QString pattern_;
};

// The smallest and greatest RecID; first > last when the store is empty.
std::pair<qint64, qint64> RecIdSpan(Connection& connection) {
    // Apart, each is one look at an end of the table; together the engine
    // would read every row.
    Statement query = connection.prepare(QStringLiteral(
        "select (select min(RecID) from SmsTable), (select max(RecID) from SmsTable)"));
    if (!query.step() || query.isNull(0))
        return {0, -1};
    return {query.int64(0), query.int64(1)};
}

// The RecID ranges of a search, taken by whichever thread is free next.
class SearchSlices {
public:
    SearchSlices(const KeywordSearch& search, qint64 first, qint64 last)
        : search_(search), first_(first), span_(last - first + 1), found_(SEARCH_SLICES),
          done_(SEARCH_SLICES) {}

    // Takes ranges until none is left or stop is set.
    void work(Connection& connection, const std::atomic<bool>& stop) {
        Statement query = search_.prepare(connection, true);
        for (int slice = next_++; slice < SEARCH_SLICES && !stop; slice = next_++)
            runSlice(query, slice);
    }

    // Runs what a failed helper left undone, then joins the parts.
    std::vector<qint64> finish(Connection& connection) {
        Statement query = search_.prepare(connection, true);
        size_t total = 0;
        for (int slice = 0; slice < SEARCH_SLICES; ++slice) {
            if (!done_[size_t(slice)])
                runSlice(query, slice);
            total += found_[size_t(slice)].size();
        }
        std::vector<qint64> ids;
        ids.reserve(total);
        for (const auto& part : found_)
            ids.insert(ids.end(), part.begin(), part.end());
        return ids;
    }

private:
    void runSlice(Statement& query, int slice) {
        auto& part = found_[size_t(slice)];
        part.clear();
        search_.run(query, part, std::pair(bound(slice), bound(slice + 1) - 1));
        done_[size_t(slice)] = 1;
    }
    qint64 bound(int slice) const { return first_ + span_ * slice / SEARCH_SLICES; }

    const KeywordSearch& search_;
    qint64 first_;
    qint64 span_;
    std::atomic<int> next_{0};
    std::vector<std::vector<qint64>> found_; // each slice written by one thread
    std::vector<char> done_;
};

// Searches RecIDs first to last, split between this thread and a helper.
std::vector<qint64> SearchRangeInParallel(Store& store, const KeywordSearch& search, qint64 first,
                                          qint64 last) {
    Connection& own = store.connection();
    if (last - first < PARALLEL_MIN_SPAN) {
        std::vector<qint64> ids;
        if (first <= last) {
            Statement query = search.prepare(own, true);
            search.run(query, ids, std::pair(first, last));
        }
        return ids;
    }
    SearchSlices slices(search, first, last);
    std::atomic<bool> stop{false};
    {
        // The helper's connection is opened on the helper, while this thread
        // already searches; it closes there too.
        std::jthread helper([&slices, &stop, path = store.filePath(), key = store.connectionKey()] {
            try {
                const ThreadCryptoContext crypto;
                auto connection = Connection::Open(path, key);
                slices.work(*connection, stop);
            } catch (...) {
                // This thread runs the ranges the helper left.
            }
        });
        struct StopHelper {
            std::atomic<bool>& stop;
            ~StopHelper() { stop = true; }
        } stopOnError{stop};
        slices.work(own, stop);
    } // joins the helper
    return slices.finish(own);
}

} // namespace

std::vector<qint64> ApplyFilter(Connection& connection, const MessageScope& scope) {
    std::vector<qint64> ids;
    if (scope.keyword.isEmpty()) {
        MessageListCursor cursor(connection, scope);
        while (cursor.fetch(connection, std::numeric_limits<int>::max(), ids) > 0) {
        }
    } else {
        KeywordCursor cursor(connection, scope);
        while (!cursor.atEnd())
            cursor.fetch(connection, std::numeric_limits<int>::max(), ids);
    }
    ids.shrink_to_fit();
    return ids;
}

std::vector<qint64> ApplyFilter(Store& store, const MessageScope& scope) {
    if (scope.keyword.isEmpty())
        return ApplyFilter(store.connection(), scope);
    std::vector<qint64> ids;
    KeywordCursor cursor(store.connection(), scope);
    cursor.fetchRest(store, ids);
    ids.shrink_to_fit();
    return ids;
}

KeywordCursor::KeywordCursor(Connection& connection, const MessageScope& scope, qint64 span)
    : scope_(scope), span_(std::max<qint64>(span, 1)) {
    const KeywordSearch search(scope_);
    // A conversation is read at once: its own index finds its messages; a
    // person's threads are read one by one and merged in RecID order.
    if (search.byContact()) {
        Statement query = search.prepare(connection, false);
        for (const QString& thread : scope_.threadList()) {
            const auto read = qsizetype(ready_.size());
            search.run(query, ready_, std::nullopt, thread);
            std::inplace_merge(ready_.begin(), ready_.begin() + read, ready_.end());
        }
        return;
    }
    std::tie(next_, last_) = RecIdSpan(connection);
    first_ = next_;
    indexed_ = search.openIndexed(connection, first_, last_);
}

KeywordCursor::~KeywordCursor() = default;

bool KeywordCursor::atEnd() const {
    return ready_.empty() && next_ > last_;
}

int KeywordCursor::fetch(Connection& connection, int maxRows, std::vector<qint64>& ids) {
    const size_t before = ids.size();
    if (!ready_.empty()) {
        ids.insert(ids.end(), ready_.begin(), ready_.end());
        ready_ = {};
        return int(ids.size() - before);
    }
    if (next_ > last_)
        return 0;
    if (indexed_) {
        next_ = indexed_->read(connection, std::max(maxRows, 1), ids) + 1;
        // The rest is read message by message once that is quicker.
        if (!indexed_->worthReading())
            indexed_.reset();
        return int(ids.size() - before);
    }
    const KeywordSearch search(scope_);
    Statement query = search.prepare(connection, true);
    for (int span = 0; span < SPANS_PER_FETCH && next_ <= last_ &&
                       ids.size() - before < size_t(std::max(maxRows, 1));
         ++span) {
        const qint64 to = std::min(last_, next_ + span_ - 1);
        search.run(query, ids, std::pair(next_, to));
        next_ = to + 1;
    }
    return int(ids.size() - before);
}

void KeywordCursor::fetchRest(Store& store, std::vector<qint64>& ids) {
    // Through the index on this thread, while it stays the quicker way.
    while (indexed_ && next_ <= last_)
        fetch(store.connection(), std::numeric_limits<int>::max(), ids);
    fetch(store.connection(), std::numeric_limits<int>::max(), ids);
    if (next_ > last_)
        return;
    const std::vector<qint64> rest =
        SearchRangeInParallel(store, KeywordSearch(scope_), next_, last_);
    ids.insert(ids.end(), rest.begin(), rest.end());
    next_ = last_ + 1;
}

bool KeywordCursor::throughIndex() const {
    return indexed_ != nullptr;
}

size_t KeywordCursor::memoryBytes() const {
    return sizeof(*this) + ready_.capacity() * sizeof(qint64);
}

} // namespace trv
