#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Turning what a command printed into text. Pure functions: no process is
// run here.
namespace trv {

// Bytes as text: a UTF-8 or UTF-16 byte-order mark selects that encoding
// (and is dropped); anything else is read in the locale's encoding.
QString DecodeCommandOutput(const QByteArray& bytes);

// Lines broken at CR LF, a lone CR or a lone LF. A break at the very end
// starts no further line; two breaks in a row give an empty line.
QStringList SplitOutputLines(const QString& text);

// The lines again, each followed by CR LF.
QString JoinOutputLines(const QStringList& lines);

// The last line that holds more than blanks, trimmed; empty when none does.
QString LastOutputLine(const QString& text);

// Why a failed adb run failed, in adb's words: its last "error: ..." line,
// else its last line. adb writes errors unbuffered to standard error, so in
// the one pipe they may come before what it had buffered for standard output
// (the "List of devices attached" heading of a failed "devices").
QString AdbReasonLine(const QString& text);

// Only A-Z are lowered, so comparisons never depend on the locale.
QString AsciiLower(const QString& text);

} // namespace trv
