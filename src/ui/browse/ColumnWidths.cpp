#include "ui/browse/ColumnWidths.h"

#include "ui/browse/MainQueryModel.h"

#include <QStringList>
#include <algorithm>

namespace trv {
namespace {

// A cell's text stands between the grid's margins; a title also leaves room
// for the sort arrow beside it.
constexpr int CELL_MARGIN = 12;
constexpr int ARROW_ROOM = 18;

// The longest spellings the columns show in practice: a full international
// number (15 digits, the longest E.164 allows) and a stored date and time.
const QString LONG_NUMBER = QStringLiteral("+000000000000000");
const QString LONG_DATE = QStringLiteral("0000-00-00 00:00:00");

int Widest(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

int Fitted(const QFontMetrics& cells, const QFontMetrics& titles, const QString& title,
           const QStringList& texts) {
    return std::max(titles.horizontalAdvance(title) + ARROW_ROOM, Widest(cells, texts)) +
           CELL_MARGIN;
}

QString Title(MainQueryModel::Column column) {
    return MainQueryModel::columnTitle(column);
}

} // namespace

GridColumnWidths FittedColumnWidths(const QFontMetrics& cells, const QFontMetrics& titles) {
    QStringList labels;
    for (int type = 1; type <= 6; ++type)
        labels << MainQueryModel::statusLabel(type);
    return {Fitted(cells, titles, Title(MainQueryModel::StatusColumn), labels),
            Fitted(cells, titles, Title(MainQueryModel::NumberColumn), {LONG_NUMBER}),
            Fitted(cells, titles, Title(MainQueryModel::DateColumn), {LONG_DATE})};
}

} // namespace trv
