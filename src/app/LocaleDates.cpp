#include "app/LocaleDates.h"

#include <QRegularExpression>

namespace trv {

QString ShortDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Exactly two y's (not part of a longer run) become four.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString DateEditFormat(const QLocale& locale) {
    QString format = ShortDateFormat(locale);
    static const QRegularExpression oneDigitDay(QStringLiteral("(?<!d)d(?!d)"));
    static const QRegularExpression oneDigitMonth(QStringLiteral("(?<!M)M(?!M)"));
    format.replace(oneDigitDay, QStringLiteral("dd"));
    format.replace(oneDigitMonth, QStringLiteral("MM"));
    return format;
}

QString ShortDateText(const QDate& day, const QLocale& locale) {
    return locale.toString(day, ShortDateFormat(locale));
}

} // namespace trv
