#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QIODevice;

namespace trv {

class Connection;

// Writes messages as a spreadsheet's CSV: UTF-8 with a byte-order mark (so a
// spreadsheet program does not guess the locale's code page), a header row,
// and one row a message, each ending with CR LF:
//
//   Date,Direction,Number,Name,Text
//   2024-03-01 09:15:00,received,+447700900123,Ann,"Hello"
//
// Direction is the folder in words (received, sent, draft, outbox, failed,
// queued; empty for a type the store does not know), Name the name kept for
// the number. Unlike the plain CSV export, which scripts read and which stays
// as it is, a cell that a spreadsheet would run as a formula (one starting
// with =, +, -, @, tab or CR, other than a plain phone number) is written
// with a leading apostrophe, so a message's text never becomes a formula.
void WriteSpreadsheetCsv(Connection& connection, std::vector<qint64> recIds, QIODevice& device);

// The folder of a type in words, as the spreadsheet writes it.
QString DirectionWord(std::optional<qint32> typeTag);

// A cell as the spreadsheet writes it: guarded against formulas, and quoted
// when it holds a comma, a double quote or a line break.
QByteArray SpreadsheetCell(const QString& text);

} // namespace trv
