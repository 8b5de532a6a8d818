#pragma once

#include "store/DateSpan.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <optional>

class QCheckBox;
class QDateEdit;

namespace trv {

// The From and To boxes that narrow every list, of a folder, a contact or a
// search, and so what is exported and printed. A tick applies at once; a
// changed day once the user has stopped changing it, so typing a date runs
// one query.
class DayFilter : public QObject {
    Q_OBJECT
public:
    enum class Day { From, To };

    // The boxes must outlive this object; they start at today, unticked.
    DayFilter(QCheckBox* fromCheck, QDateEdit* fromDate, QCheckBox* toCheck, QDateEdit* toDate,
              QObject* parent = nullptr);

    // The day a ticked box holds; none when unticked.
    std::optional<QDate> chosenDay(Day day) const;
    // The chosen days as local days, for a list's scope.
    DateSpan span() const;
    // The chosen days as the status bar tells them ("from 1/2/25 on"); empty
    // when none is chosen.
    QString text() const;

Q_SIGNALS:
    // The chosen days changed: the list is to be queried again.
    void changed();

private:
    static constexpr int DAY_PAUSE_MS = 400; // a changed day is queried after this pause
    QCheckBox* fromCheck_;
    QDateEdit* fromDate_;
    QCheckBox* toCheck_;
    QDateEdit* toDate_;
    QTimer pause_;
};

} // namespace trv
