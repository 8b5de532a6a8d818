#include "app/DateText.h"

#include <QDate>
#include <QLocale>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace trv {
namespace {

constexpr std::int64_t MS_PER_DAY = 86'400'000;
// Day 0 of the date-time value.
const QDate kDayZero(1899, 12, 30);

QString TimeSeparator() {
    // The time parts are joined by the user's time separator; Qt has no
    // direct accessor, so take the first non-digit of the short time format.
    static const QString sep = [] {
        const QString fmt = QLocale::system().timeFormat(QLocale::ShortFormat);
        for (QChar c : fmt) {
            if (!c.isLetter() && !c.isSpace())
                return QString(c);
        }
        return QStringLiteral(":");
    }();
    return sep;
}

// Rounds ties to even whatever the caller's rounding mode is.
long double RoundHalfEven(long double v) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(v);
    std::fesetround(saved);
    return r;
}

} // namespace

QString MillisToDateText(double millis) {
    const double value = millis / 1000.0 / 86400.0 + UNIX_EPOCH_DAY;
    if (!std::isfinite(value))
        return {};
    // Whole milliseconds since day zero; dates before day zero do not arise
    // from the phone, and floor division keeps them on the calendar anyway.
    const long double totalMs = RoundHalfEven(static_cast<long double>(value) * MS_PER_DAY);
    if (std::fabs(totalMs) > 3.2e17L)
        return {};
    const auto ms = static_cast<std::int64_t>(totalMs);
    std::int64_t days = ms / MS_PER_DAY;
    std::int64_t msOfDay = ms % MS_PER_DAY;
    if (msOfDay < 0) {
        msOfDay += MS_PER_DAY;
        --days;
    }
    const QDate date = kDayZero.addDays(days);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    const int secs = static_cast<int>(msOfDay / 1000);
    const QString sep = TimeSeparator();
    char datePart[16];
    std::snprintf(datePart, sizeof datePart, "%04d-%02d-%02d ", date.year(), date.month(),
                  date.day());
    char h[4], m[4], s[4];
    std::snprintf(h, sizeof h, "%02d", secs / 3600);
    std::snprintf(m, sizeof m, "%02d", secs / 60 % 60);
    std::snprintf(s, sizeof s, "%02d", secs % 60);
    return QLatin1String(datePart) + QLatin1String(h) + sep + QLatin1String(m) + sep +
           QLatin1String(s);
}

QString MillisTextToDateText(const QString& millisText) {
    const QString trimmed = millisText.trimmed();
    bool ok = false;
    double millis = QLocale::system().toDouble(trimmed, &ok);
    if (!ok)
        millis = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(millis))
        millis = 0;
    return MillisToDateText(millis);
}

QString DateTimeToMillisText(double dateTime) {
    // In extended precision and in this order: subtract, times 1000, times 86400.
    long double v = static_cast<long double>(dateTime) - UNIX_EPOCH_DAY;
    v = v * 1000.0L;
    v = v * 86400.0L;
    const long double r = RoundHalfEven(v);
    if (!std::isfinite(static_cast<double>(r)) || std::fabs(r) > 9.2e18L)
        return {};
    return QString::number(static_cast<qint64>(r));
}

double DateTimeValue(const QDateTime& wallClock) {
    const qint64 days = kDayZero.daysTo(wallClock.date());
    const qint64 msOfDay = wallClock.time().msecsSinceStartOfDay();
    return static_cast<double>(days) + static_cast<double>(msOfDay) / MS_PER_DAY;
}

double NowDateTimeValue() {
    return DateTimeValue(QDateTime::currentDateTime());
}

} // namespace trv
