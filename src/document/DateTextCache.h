#pragma once

#include <QString>
#include <limits>

namespace trv {

// Date text of the phone's millisecond texts, equal to MillisTextToDateText's,
// made faster for long runs of messages: the text of a day is made once and
// only the time digits change within it. One per thread.
class DateTextCache {
public:
    QString DateText(const QString& millisText);

private:
    QString FromMillis(qint64 millis);

    qint64 day_ = std::numeric_limits<qint64>::min();
    QString dayText_; // "yyyy-MM-dd hh:mm:ss" of the day's start, or empty
};

} // namespace trv
