#include "ui/browse/MessageGrid.h"

#include "ui/browse/ColumnWidths.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MessageRowDelegate.h"

#include <QHeaderView>
#include <QTableView>
#include <QTextEdit>

namespace trv {
namespace {

constexpr int FONT_PIXELS = 11;
constexpr int INDICATOR_WIDTH = 12;

} // namespace

void SetUpMessageGrid(QTableView& grid, QTextEdit& detail) {
    grid.setItemDelegate(new MessageRowDelegate(&grid));
    grid.horizontalHeader()->setSectionsClickable(true);
    grid.verticalHeader()->setFixedWidth(INDICATOR_WIDTH);
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(FONT_PIXELS);
    grid.horizontalHeader()->setFont(title);
    // The list and the detail say when they have the keyboard: a frame in
    // the selection colour, as wide as the plain one, so nothing moves.
    for (QWidget* framed : {static_cast<QWidget*>(&grid), static_cast<QWidget*>(&detail)})
        framed->setStyleSheet(QStringLiteral("#%1 { border: 2px solid palette(mid); } "
                                             "#%1:focus { border: 2px solid palette(highlight); }")
                                  .arg(framed->objectName()));
    FitGridColumns(grid);
    detail.setBackgroundRole(QPalette::Button);
    QPalette palette = detail.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    detail.setPalette(palette);
}

void FitGridColumns(QTableView& grid) {
    const GridColumnWidths widths =
        FittedColumnWidths(grid.fontMetrics(), grid.horizontalHeader()->fontMetrics());
    grid.setColumnWidth(MainQueryModel::StatusColumn, widths.status);
    grid.setColumnWidth(MainQueryModel::NumberColumn, widths.number);
    grid.setColumnWidth(MainQueryModel::DateColumn, widths.date);
    KeepContentStretched(*grid.horizontalHeader());
}

void KeepContentStretched(QHeaderView& header) {
    header.setSectionResizeMode(QHeaderView::Interactive);
    header.setSectionResizeMode(MainQueryModel::ContentColumn, QHeaderView::Stretch);
}

void ShowSortIndicator(QHeaderView& header, const MessageOrder& order) {
    header.setSortIndicatorShown(order.sorted());
    if (order.sorted())
        header.setSortIndicator(MainQueryModel::sectionOf(order.column),
                                order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace trv
