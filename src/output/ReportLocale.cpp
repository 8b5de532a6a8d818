#include "output/ReportLocale.h"

#include "app/LocaleDates.h"

#include <QCoreApplication>
#include <QDateTime>

namespace trv {
namespace {

// The locale's short time, with seconds where it has none ("HH:mm" gives
// "HH:mm:ss", "h:mm AP" gives "h:mm:ss AP").
QString TimeWithSeconds(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s')))
        format.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return format;
}

} // namespace

QString ReportDateText(const QString& stored, const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return stored;
    const QDateTime date = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!date.isValid())
        return stored;
    return locale.toString(date,
                           ShortDateFormat(locale) + QLatin1Char(' ') + TimeWithSeconds(locale));
}

QString ShownReportText(report::Box box, const QString& stored, const QLocale& locale) {
    switch (box) {
    case report::TypeLabel:
    case report::DateLabel:
    case report::ContentLabel:
        // The stored English label is the lookup key, so it and the context must match those
        // marked in ReportBand.cpp; without a translation the English text is shown.
        return QCoreApplication::translate("trv::ReportBand", stored.toUtf8().constData());
    case report::Date:
        return ReportDateText(stored, locale);
    default:
        return stored;
    }
}

} // namespace trv
