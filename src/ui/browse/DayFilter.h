#pragma once

#include "store/DateSpan.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QDateEdit;

namespace trv {

// The From and To boxes that narrow every list, of a folder, a contact or a
// search, and so what is exported and printed. A tick applies at once; a
// changed day once the user has stopped changing it, so typing a date runs
// one query. A box that is ticked starts at the oldest listed message's day
// (From) or the newest (To), so ticking alone leaves the list as it was.
// The boxes take dates typed in the locale's order, day and month in two
// digits and the year in four.
class DayFilter : public QObject {
    Q_OBJECT
public:
    enum class Day { From, To };

    // The boxes must outlive this object; they start at today, unticked.
    DayFilter(QCheckBox* fromCheck, QDateEdit* fromDate, QCheckBox* toCheck, QDateEdit* toDate,
              QObject* parent = nullptr);

    // The first and last day of the listed messages; nothing when none is
    // listed or none has a date (a ticked box then keeps its day).
    using ListedDays = std::function<std::optional<std::pair<QDate, QDate>>()>;
    void setListedDays(ListedDays days) { listedDays_ = std::move(days); }

    // The day a ticked box holds; none when unticked.
    std::optional<QDate> chosenDay(Day day) const;
    // The chosen days as local days, for a list's scope.
    DateSpan span() const;
    // The chosen days as the status bar tells them ("from 1/2/2025 on"); empty
    // when none is chosen.
    QString text() const;

Q_SIGNALS:
    // The chosen days changed: the list is to be queried again.
    void changed();

protected:
    // A digit typed where the caret sits in a whole section replaces that
    // section, as a date box is expected to (the box would refuse it).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int DAY_PAUSE_MS = 400; // a changed day is queried after this pause
    QCheckBox* fromCheck_;
    QDateEdit* fromDate_;
    QCheckBox* toCheck_;
    QDateEdit* toDate_;
    QTimer pause_;
    ListedDays listedDays_;
    // How typing goes on in the focused box (see eventFilter).
    bool caretMoved_ = true;    // since the last digit typed
    int lastSection_ = -1;      // where the last digit went
    int lastDigitSection_ = -1; // the same, while the last key was a digit
};

} // namespace trv
