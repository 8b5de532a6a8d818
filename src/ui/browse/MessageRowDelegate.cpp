#include "ui/browse/MessageRowDelegate.h"

#include "ui/browse/MainQueryModel.h"

namespace trv {

QBrush MessageRowDelegate::RowBackground(const QPalette& palette, bool received) {
    return received ? QBrush() : palette.brush(QPalette::AlternateBase);
}

void MessageRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool received = index.data(MainQueryModel::ReceivedRole).toBool();
    if (!received)
        option->backgroundBrush = RowBackground(option->palette, received);
}

} // namespace trv
