#include "ui/browse/DayFilter.h"

#include <QCheckBox>
#include <QDateEdit>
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
        edit->setDate(QDate::currentDate());
        connect(check, &QCheckBox::toggled, this, [this, edit = edit](bool on) {
            edit->setEnabled(on);
            pause_.stop();
            Q_EMIT changed();
        });
        connect(edit, &QDateEdit::dateChanged, this, [this, check = check] {
            if (check->isChecked())
                pause_.start();
        });
    }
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
    const auto text = [](const QDate& day) {
        return QLocale().toString(day, QLocale::ShortFormat);
    };
    if (from && to)
        return tr("from %1 to %2").arg(text(*from), text(*to));
    if (from)
        return tr("from %1 on").arg(text(*from));
    if (to)
        return tr("up to %1").arg(text(*to));
    return {};
}

} // namespace trv
