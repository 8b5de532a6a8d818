#include "ui/browse/MessageRowDelegate.h"

#include "ui/browse/MainQueryModel.h"

#include <QPainter>
#include <QPainterPath>

namespace trv {

QBrush MessageRowDelegate::RowBackground(const QPalette& palette, bool received) {
    return received ? QBrush() : palette.brush(QPalette::AlternateBase);
}

QPixmap MessageRowDelegate::markBadge(const QString& mark, const QPalette& palette,
                                      const QFont& font, qreal pixelRatio) {
    QFont small = font;
    small.setBold(true);
    const QFontMetrics metrics(small);
    const QSize size(metrics.horizontalAdvance(mark) + 8, metrics.height());
    QPixmap badge(size * pixelRatio);
    badge.setDevicePixelRatio(pixelRatio);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), size), 4, 4);
    painter.fillPath(shape, palette.color(QPalette::Highlight));
    painter.setFont(small);
    painter.setPen(palette.color(QPalette::HighlightedText));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, mark);
    return badge;
}

void MessageRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool received = index.data(MainQueryModel::ReceivedRole).toBool();
    if (!received)
        option->backgroundBrush = RowBackground(option->palette, received);
    if (index.column() != MainQueryModel::ContentColumn)
        return;
    const QString mark = index.data(MainQueryModel::MarkRole).toString();
    if (mark.isEmpty())
        return;
    const QWidget* view = option->widget;
    const QPixmap badge =
        markBadge(mark, option->palette, option->font, view ? view->devicePixelRatioF() : 1.0);
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = QIcon(badge);
    option->decorationSize = badge.deviceIndependentSize().toSize();
}

} // namespace trv
