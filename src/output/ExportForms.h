#pragma once

#include "store/MessageRowReader.h"

#include <QString>
#include <optional>

// The two export forms, one message at a time, built from the text as the
// store holds it (UTF-8). Every line ends with CR LF; line breaks inside a
// body are kept as stored.
namespace trv {

enum class ExportKind {
    Csv = 1, // the first type of the save dialog
    Text = 2,
    Smses = 3,       // an <smses> XML backup (SmsesExport.h)
    Spreadsheet = 4, // CSV with a header row, for spreadsheets (SpreadsheetExport.h)
};

inline constexpr char SAVE_DIALOG_FILTER[] =
    "CSV File|*.csv|Text File|*.txt|SMS Backup XML (<smses>)|*.xml";
// Forms the window's Export offers after those above, in this order: the
// spreadsheet's CSV (type 4) and the printed report as PDF (type 5).
inline constexpr char MORE_DIALOG_FILTERS[] = "Spreadsheet (CSV with header)|*.csv|PDF|*.pdf";
inline constexpr int PDF_DIALOG_INDEX = 5;
inline constexpr char EXPORT_LINE_END[] = "\r\n";

// The 1-based type index of the save dialog: 1 is CSV, 3 the <smses>
// backup, 4 the spreadsheet's CSV, anything else text (the PDF, 5, is the
// printed report's and never reaches an ExportKind).
ExportKind ExportKindOfIndex(int typeIndex);

// The file name with its extension (from the final dot of the file-name
// part on) replaced by the kind's, or the kind's appended when it has none.
QString ForceExportExtension(const QString& fileName, ExportKind kind);

// Doubles every double quote and encloses the whole text in double quotes.
QString CsvQuote(const QString& text);

// A number or a date as written to CSV: as stored, unless it holds a comma,
// a double quote or a line break, which would shift the columns after it;
// then it is quoted as CsvQuote does.
QString CsvField(const QString& text);

// "From:" for received messages (1), "To:" for sent ones (2), "Number:" for
// every other type and for none.
const char* ExportTypeLabel(std::optional<qint32> typeTag);

// address,dateStr,"body" and CR LF.
void AppendCsvLines(QByteArray& out, const OutputRow& row);

// The label and address, "Date:" and dateStr, "Content:" and body, and an
// empty line, each ending with CR LF.
void AppendTextLines(QByteArray& out, const OutputRow& row);

} // namespace trv
