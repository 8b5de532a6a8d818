#pragma once

#include <QStyledItemDelegate>

namespace trv {

// Draws the message list's cells: received messages on the view's base
// colour, every other message on its alternate row colour, so the tint
// follows the theme and stays readable under a dark one.
class MessageRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fill a cell gets before its text, from the view's palette.
    static QBrush RowBackground(const QPalette& palette, bool received);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace trv
