#include "ui/browse/DayFilter.h"

#include "app/LocaleDates.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace trv {

DayFilter::DayFilter(QCheckBox* fromCheck, QDateEdit* fromDate, QCheckBox* toCheck,
                     QDateEdit* toDate, QObject* parent)
    : QObject(parent), fromCheck_(fromCheck), fromDate_(fromDate), toCheck_(toCheck),
      toDate_(toDate) {
    pause_.setSingleShot(true);
    pause_.setInterval(DAY_PAUSE_MS);
    connect(&pause_, &QTimer::timeout, this, &DayFilter::changed);
    for (const auto& [check, edit] : {std::pair(fromCheck, fromDate), std::pair(toCheck, toDate)}) {
        edit->setDisplayFormat(DateEditFormat(edit->locale()));
        edit->installEventFilter(this);
        edit->setDate(QDate::currentDate());
        const bool first = edit == fromDate;
        connect(check, &QCheckBox::toggled, this, [this, edit = edit, first](bool on) {
            edit->setEnabled(on);
            if (on && listedDays_)
                if (const auto days = listedDays_())
                    edit->setDate(first ? days->first : days->second);
            pause_.stop();
            Q_EMIT changed();
        });
        connect(edit, &QDateEdit::dateChanged, this, [this, check = check] {
            if (check->isChecked())
                pause_.start();
        });
    }
}

bool DayFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonRelease:
        caretMoved_ = true;
        break;
    case QEvent::KeyPress: {
        auto* edit = static_cast<QDateEdit*>(watched);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const int section = int(edit->currentSection());
        const bool afterDigit = lastDigitSection_ >= 0;
        lastDigitSection_ = -1;
        if (typed.size() != 1 || !typed.front().isDigit()) {
            caretMoved_ = true; // Home, the arrows, a separator
            // A section filled by its last digit moves on by itself: the
            // separator typed after it must not move on once more.
            if (afterDigit && section != lastSection_ && typed.size() == 1 &&
                typed.front().isPunct())
                return true;
            break;
        }
        // The first digit in a section starts it afresh; the next ones go on
        // with it.
        const QLineEdit* line = edit->findChild<QLineEdit*>();
        if ((caretMoved_ || section != lastSection_) && line && !line->hasSelectedText())
            edit->setSelectedSection(edit->currentSection());
        caretMoved_ = false;
        lastSection_ = lastDigitSection_ = section;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

std::optional<QDate> DayFilter::chosenDay(Day day) const {
    const auto [check, edit] =
        day == Day::From ? std::pair(fromCheck_, fromDate_) : std::pair(toCheck_, toDate_);
    if (!check->isChecked())
        return std::nullopt;
    return edit->date();
}

DateSpan DayFilter::span() const {
    return LocalDays(chosenDay(Day::From), chosenDay(Day::To));
}

QString DayFilter::text() const {
    const std::optional<QDate> from = chosenDay(Day::From), to = chosenDay(Day::To);
    const auto text = [](const QDate& day) { return ShortDateText(day); };
    if (from && to)
        return tr("from %1 to %2").arg(text(*from), text(*to));
    if (from)
        return tr("from %1 on").arg(text(*from));
    if (to)
        return tr("up to %1").arg(text(*to));
    return {};
}

} // namespace trv
