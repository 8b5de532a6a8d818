#pragma once

#include <QString>
#include <vector>

namespace trv {

class Connection;

enum class ExportTarget { Csv, Text, Pdf, Smses, Spreadsheet };

// Writes the listed messages (RecIDs in list order) to file: CSV or text with
// the same bytes as the window's Export (extension forced the same way), or
// an <smses> XML backup (see SmsesExport.h), a spreadsheet's CSV (SpreadsheetExport.h), or the
// printed report as PDF, which needs a QGuiApplication (the offscreen platform serves without a
// display). Returns the path written. Raises OutputError or StoreError; an existing file is then
// left as it was.
QString ExportList(Connection& connection, std::vector<qint64> recIds, ExportTarget target,
                   const QString& file);

} // namespace trv
