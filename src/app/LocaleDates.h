#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace trv {

// The locale's short date format with the year in four digits: short
// formats of many locales ("dd.MM.yy", "M/d/yy") cut the year to two, which
// reads wrongly for messages kept over decades. Day and month stay in the
// locale's order and form.
QString ShortDateFormat(const QLocale& locale = QLocale());

// The day in that format.
QString ShortDateText(const QDate& day, const QLocale& locale = QLocale());

// The short format for typing a date: day and month in two digits ("M/d/yy"
// becomes "MM/dd/yyyy"), so every section takes the two digits one types
// ("02") and moves on; the order and separators stay the locale's.
QString DateEditFormat(const QLocale& locale = QLocale());

} // namespace trv
