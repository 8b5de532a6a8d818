#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Turning what a command printed into text, and the tests the program makes
// on adb's output. Pure functions: no process is run here.
namespace trv {

// Bytes as text: a UTF-8 or UTF-16 byte-order mark selects that encoding
// (and is dropped); anything else is read in the locale's encoding.
QString DecodeCommandOutput(const QByteArray& bytes);

// Lines broken at CR LF, a lone CR or a lone LF. A break at the very end
// starts no further line; two breaks in a row give an empty line.
QStringList SplitOutputLines(const QString& text);

// The lines again, each followed by CR LF.
QString JoinOutputLines(const QStringList& lines);

// Only A-Z are lowered, so the tests below never depend on the locale.
QString AsciiLower(const QString& text);

// The success test of an install or launch: "success" anywhere (any case)
// wins; otherwise "error" anywhere fails; otherwise success, so empty output
// counts as success.
bool AdbOutputOk(const QString& output);

// The test on the output of "devices": no "error" anywhere, at least three
// lines, and the line before the last mentions "device".
bool DevicesOutputReady(const QString& output);

} // namespace trv
