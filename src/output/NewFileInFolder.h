#pragma once

#include <QString>

class QDir;
class QFile;

namespace trv {

// Opens file for writing in folder under name, a name made safe before
// (see safeFileName()); a name taken gets " (2)", " (3)" and on before its
// extension, and no existing file, nor a link planted in its place, is ever
// written over. Returns the name used. Raises OutputError when the name
// would leave the folder or no file can be made.
QString openNewFileIn(QFile& file, const QDir& folder, const QString& name);

// name with suffix put before its extension, cut to a file name's length.
QString withNameSuffix(const QString& name, const QString& suffix);

} // namespace trv
