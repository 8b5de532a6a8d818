#pragma once

#include <QString>

namespace trv {

// The text with every line end (CR LF, CR or LF) as the Unicode line
// separator: QTextLayout breaks lines only there, and would otherwise run a
// message's lines together.
QString WithLineSeparators(QString text);

} // namespace trv
