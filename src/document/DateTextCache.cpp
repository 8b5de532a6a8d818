#include "document/DateTextCache.h"

#include "app/DateText.h"

#include <cfenv>
#include <cmath>

namespace trv {
namespace {

constexpr qint64 MS_PER_DAY = 86'400'000;
constexpr qsizetype DATE_TEXT_LENGTH = 19; // "yyyy-MM-dd hh:mm:ss"
// Beyond this many digits a value may not be exact as a double.
constexpr qsizetype MAX_EXACT_DIGITS = 15;

// The whole milliseconds since day zero that MillisToDateText reckons with,
// by the same steps, so that both agree on every value.
bool TotalMillis(qint64 millis, qint64& total) {
    const double value = double(millis) / 1000.0 / 86400.0 + UNIX_EPOCH_DAY;
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(static_cast<long double>(value) * MS_PER_DAY);
    std::fesetround(saved);
    if (std::fabs(rounded) > 3.2e17L)
        return false;
    total = static_cast<qint64>(rounded);
    return true;
}

void PutTwoDigits(QString& text, qsizetype at, int value) {
    text[at] = QChar(u'0' + value / 10);
    text[at + 1] = QChar(u'0' + value % 10);
}

} // namespace

QString DateTextCache::DateText(const QString& millisText) {
    bool ok = false;
    const qint64 millis = millisText.toLongLong(&ok, 10);
    if (!ok || millisText.size() > MAX_EXACT_DIGITS || millisText.startsWith(QLatin1Char('+')))
        return MillisTextToDateText(millisText);
    return FromMillis(millis);
}

QString DateTextCache::FromMillis(qint64 millis) {
    qint64 total = 0;
    if (!TotalMillis(millis, total))
        return MillisToDateText(double(millis));
    qint64 day = total / MS_PER_DAY;
    qint64 msOfDay = total % MS_PER_DAY;
    if (msOfDay < 0) {
        msOfDay += MS_PER_DAY;
        --day;
    }
    if (day != day_) {
        day_ = day;
        // The day's start, in the phone's milliseconds since 1970.
        dayText_ = MillisToDateText(double((day - qint64(UNIX_EPOCH_DAY)) * MS_PER_DAY));
    }
    if (dayText_.size() != DATE_TEXT_LENGTH)
        return MillisToDateText(double(millis));
    QString text = dayText_;
    const int secs = int(msOfDay / 1000);
    PutTwoDigits(text, 11, secs / 3600);
    PutTwoDigits(text, 14, secs / 60 % 60);
    PutTwoDigits(text, 17, secs % 60);
    return text;
}

} // namespace trv
