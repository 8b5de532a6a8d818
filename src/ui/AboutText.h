#pragma once

#include <QString>

namespace trv {

// The About box's text: the program's version, the libraries it uses with
// their licences, and where its data folder is.
QString AboutText(const QString& dataFolder);

} // namespace trv
