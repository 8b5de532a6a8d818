#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

namespace trv {

// Draws the message list's cells: received messages on the view's base
// colour, every other message on its alternate row colour, so the tint
// follows the theme and stays readable under a dark one. An MMS's Content
// cell begins with its mark ("MMS (2)") on a small badge in the selection
// colours.
class MessageRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fill a cell gets before its text, from the view's palette.
    static QBrush RowBackground(const QPalette& palette, bool received);
    // The badge of a mark, in the palette's selection colours.
    static QPixmap markBadge(const QString& mark, const QPalette& palette, const QFont& font,
                             qreal pixelRatio);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace trv
