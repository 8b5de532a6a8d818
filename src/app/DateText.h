#pragma once

#include <QDateTime>
#include <QString>

// The phone counts time in milliseconds since 1970-01-01 00:00:00; the store
// and the screen show it as "yyyy-MM-dd hh:mm:ss". No time-zone shift is
// applied anywhere: a phone time shows as its universal time, and the local
// clock's present time becomes milliseconds the same way.
//
// In between sits a "date-time value": days since 1899-12-30 as a double, the
// fraction being the time of day (1970-01-01 is day 25569). Converting through
// it keeps the rounding of the stored texts stable.
namespace trv {

inline constexpr double UNIX_EPOCH_DAY = 25569.0;

// Date text of an epoch-milliseconds value. The value is rounded to the
// nearest millisecond (ties to even) and the milliseconds are then dropped,
// so the text names the second the instant falls in. Values outside the
// years 1 to 9999 (and NaN) give empty text.
QString MillisToDateText(double millis);

// As MillisToDateText, from decimal text; text that is not a number counts as 0.
QString MillisTextToDateText(const QString& millisText);

// Epoch milliseconds of a date-time value, rounded ties to even, in decimal.
QString DateTimeToMillisText(double dateTime);

// The date-time value of a wall-clock time (its time zone is ignored).
double DateTimeValue(const QDateTime& wallClock);

// The date-time value of the local clock now.
double NowDateTimeValue();

} // namespace trv
