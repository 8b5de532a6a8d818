#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace trv {

class Connection;

// Called with the 0-based position in the list of each row the walk of an
// export or a report reaches, so the window's grid can follow.
using CurrentRowHook = std::function<void(qsizetype position)>;

// The message list the exports and the report act on: the RecIDs the filter
// chose, in list order, read through the window's store connection.
struct OutputList {
    Connection* connection = nullptr; // null while the list is closed
    std::vector<qint64> recIds;
    CurrentRowHook moveCurrentRow; // may be empty
    // What is listed, as the status bar says it ("Inbox from 3/7/2013 on");
    // the printed report's heading.
    QString description;

    bool isOpen() const { return connection != nullptr; }
};

} // namespace trv
