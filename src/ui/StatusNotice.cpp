#include "ui/StatusNotice.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace trv {

StatusNotice::StatusNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("StatusNotice"));
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusNotice::setNotice(const QString& text) {
    notice_ = text;
    setToolTip(text);
    setAccessibleDescription(text);
    // No empty box beside a transfer's progress strip.
    setVisible(!text.isEmpty());
    fit();
}

QSize StatusNotice::sizeHint() const {
    return {fontMetrics().horizontalAdvance(notice_) + 2 * margin() + 4,
            QLabel::sizeHint().height()};
}

QSize StatusNotice::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusNotice::keepToShareOf(QWidget* bar, int percent) {
    bar_ = bar;
    percent_ = percent;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bar->installEventFilter(this);
    setMaximumWidth(bar->width() * percent / 100);
}

bool StatusNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_ && event->type() == QEvent::Resize)
        setMaximumWidth(bar_->width() * percent_ / 100);
    return QLabel::eventFilter(watched, event);
}

void StatusNotice::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void StatusNotice::fit() {
    const QString shown =
        fontMetrics().elidedText(notice_, Qt::ElideRight, contentsRect().width() - 2 * margin());
    if (shown != text())
        setText(shown);
}

} // namespace trv
