#include "store/ListedDates.h"

#include "store/Connection.h"
#include "store/DateSpan.h"
#include "store/Statement.h"

#include <QStringList>
#include <algorithm>

namespace trv {
namespace {

// RecIDs one statement looks up; far below SQLite's bound on parameters.
constexpr size_t IDS_PER_STATEMENT = 500;

Statement PrepareSpan(Connection& connection, size_t ids) {
    QStringList marks;
    for (size_t i = 0; i < ids; ++i)
        marks << QStringLiteral("?");
    return connection.prepare(
        QStringLiteral("select min(dateStr), max(dateStr) from SmsTable where dateStr <> '' and "
                       "RecID in (%1)")
            .arg(marks.join(QLatin1Char(','))));
}

} // namespace

std::optional<DateTextSpan> ListedDates(Connection& connection, const std::vector<qint64>& recIds) {
    std::optional<DateTextSpan> span;
    std::optional<Statement> full; // reused for every whole chunk
    for (size_t first = 0; first < recIds.size(); first += IDS_PER_STATEMENT) {
        const size_t count = std::min(IDS_PER_STATEMENT, recIds.size() - first);
        std::optional<Statement> partial;
        if (count == IDS_PER_STATEMENT && !full)
            full.emplace(PrepareSpan(connection, count));
        else if (count != IDS_PER_STATEMENT)
            partial.emplace(PrepareSpan(connection, count));
        Statement& query = partial ? *partial : *full;
        query.reset();
        for (size_t i = 0; i < count; ++i)
            query.bind(int(i) + 1, recIds[first + i]);
        if (!query.step() || query.isNull(0))
            continue;
        const QString oldest = query.text(0), newest = query.text(1);
        if (!span)
            span = DateTextSpan{oldest, newest};
        span->oldest = std::min(span->oldest, oldest);
        span->newest = std::max(span->newest, newest);
    }
    return span;
}

std::optional<std::pair<QDate, QDate>> ListedDays(Connection& connection,
                                                  const std::vector<qint64>& recIds) {
    const std::optional<DateTextSpan> span = ListedDates(connection, recIds);
    if (!span)
        return std::nullopt;
    const std::optional<QDate> first = LocalDayOf(span->oldest), last = LocalDayOf(span->newest);
    if (!first || !last)
        return std::nullopt;
    return std::pair(*first, *last);
}

} // namespace trv
