#pragma once

#include <QByteArray>
#include <QString>

namespace trv {

class MessageReport;

// The preview's two export filters. Both take the whole page content, the
// labels as well as the data, page by page, in the locale's encoding with
// CR LF line ends, and replace an existing file without asking.

// CSV: one line per label and its value, the two separated by ";". Control
// characters (codes below 32, line breaks included) are removed, and a
// field is quoted only when it holds ";" or a double quote.
QByteArray ReportPageCsv(const MessageReport& report);

// Plain text: no frames, no empty lines, and no empty columns: the labels
// right-aligned in a column as wide as the longest, one space, then the
// value as wrapped on the page.
QByteArray ReportPageText(const MessageReport& report);

// Writes the bytes to path whole; raises OutputError on failure.
void WriteReportExport(const QString& path, const QByteArray& bytes);

} // namespace trv
