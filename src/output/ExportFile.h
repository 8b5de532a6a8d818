#pragma once

#include "output/OutputList.h"

#include <QString>
#include <vector>

namespace trv {

class Connection;

// Writes the messages of recIds, in list order, to fileName in the form of
// the save dialog's 1-based type index (1 CSV, 3 <smses> XML, else text), with the
// extension forced to that form's. The file is written whole or not at all:
// an existing file of the final name is replaced only once every line is
// written. The hook hears each row the walk reaches. Returns the path
// written; raises OutputError or StoreError on failure.
QString ExportToFile(Connection& connection, std::vector<qint64> recIds, const QString& fileName,
                     int typeIndex, const CurrentRowHook& moveCurrentRow = {});

} // namespace trv
