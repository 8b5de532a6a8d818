#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace trv {

class Connection;

// The oldest and the newest date text ("yyyy-MM-dd hh:mm:ss") among the
// messages of these RecIDs; messages without a date do not count. Nothing
// when none has one. Raises StoreError when the store refuses the read.
struct DateTextSpan {
    QString oldest;
    QString newest;
    bool operator==(const DateTextSpan&) const = default;
};
std::optional<DateTextSpan> ListedDates(Connection& connection, const std::vector<qint64>& recIds);

// The same as the local days the oldest and the newest fall on.
std::optional<std::pair<QDate, QDate>> ListedDays(Connection& connection,
                                                  const std::vector<qint64>& recIds);

} // namespace trv
