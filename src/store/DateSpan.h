#pragma once

#include "store/MessageScope.h"

#include <QDate>
#include <QString>
#include <optional>

namespace trv {

class Statement;

// The whole local days first to last, both included; either may be absent
// (open). Each bound is the start of a local day (QDate::startOfDay, which
// also finds a day whose midnight a clock change skips) turned into the
// store's date text the way a phone's milliseconds are, so the comparison
// runs on the stored texts and an index on them serves it.
DateSpan LocalDays(const std::optional<QDate>& first, const std::optional<QDate>& last);

// The local day a stored date text ("yyyy-MM-dd hh:mm:ss", universal time)
// falls on; nothing for a text that is not such a date.
std::optional<QDate> LocalDayOf(const QString& dateText);

// The condition a span puts on a query of SmsTable, column being its
// dateStr ("dateStr" or "s.dateStr"): two bound parameters, numbered from
// firstIndex ("?3") or, with 0, plain "?". Empty for an open span.
QString DateCondition(const DateSpan& span, const QString& column, int firstIndex = 0);

// Binds the span's two values at index and index + 1; returns the next
// index. Binds nothing for an open span.
int BindDates(Statement& query, int index, const DateSpan& span);

} // namespace trv
