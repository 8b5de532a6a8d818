#include "store/DateSpan.h"

#include "app/DateText.h"
#include "store/Statement.h"

#include <QDateTime>

namespace trv {
namespace {

// The stand-ins of an open bound when the other is set: every date text
// begins with a digit, so "0" is below and ":" above all of them, while an
// empty date is below "0" and stays out.
const QString LOWEST = QStringLiteral("0");
const QString HIGHEST = QStringLiteral(":");

QString DayStartText(const QDate& day) {
    return MillisToDateText(double(day.startOfDay().toMSecsSinceEpoch()));
}

} // namespace

DateSpan LocalDays(const std::optional<QDate>& first, const std::optional<QDate>& last) {
    DateSpan span;
    if (first)
        span.from = DayStartText(*first);
    if (last)
        span.before = DayStartText(last->addDays(1));
    return span;
}

std::optional<QDate> LocalDayOf(const QString& dateText) {
    const QDateTime wall = QDateTime::fromString(dateText, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!wall.isValid())
        return std::nullopt;
    return QDateTime(wall.date(), wall.time(), Qt::UTC).toLocalTime().date();
}

QString DateCondition(const DateSpan& span, const QString& column, int firstIndex) {
    if (span.isOpen())
        return {};
    const auto placeholder = [firstIndex](int offset) {
        return firstIndex > 0 ? QStringLiteral("?%1").arg(firstIndex + offset)
                              : QStringLiteral("?");
    };
    return QStringLiteral("%1 >= %2 and %1 < %3").arg(column, placeholder(0), placeholder(1));
}

int BindDates(Statement& query, int index, const DateSpan& span) {
    if (span.isOpen())
        return index;
    query.bind(index, span.from.isEmpty() ? LOWEST : span.from);
    query.bind(index + 1, span.before.isEmpty() ? HIGHEST : span.before);
    return index + 2;
}

} // namespace trv
