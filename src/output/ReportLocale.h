#pragma once

#include "output/ReportGeometry.h"

#include <QLocale>
#include <QString>

// What a printed page shows of a band's texts: the labels in the user's
// language and the date in the locale's own form. The band keeps the stored
// texts, and the report's CSV and text exports write those unchanged, so the
// exported files are the same in every language.
namespace trv {

// The stored date text ("yyyy-MM-dd hh:mm:ss") in the locale's short date
// (with a four-digit year) and time with seconds. The C locale, and text that is no such date (a
// user may have typed anything), show as stored.
QString ReportDateText(const QString& stored, const QLocale& locale);

// The text the page shows in box for the band's stored text.
QString ShownReportText(report::Box box, const QString& stored, const QLocale& locale);

} // namespace trv
