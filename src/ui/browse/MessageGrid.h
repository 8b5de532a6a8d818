#pragma once

#include "store/MessageOrder.h"

class QHeaderView;
class QTextEdit;
class QTableView;

namespace trv {

// The message grid's look, given its model: the row delegate, the narrow
// marker column, the header's font, a focus frame on the grid and the
// detail below it, and the fitted columns.
void SetUpMessageGrid(QTableView& grid, QTextEdit& detail);

// Status, Number and Date as wide as their texts in the grid's font and
// language (ColumnWidths.h); Content stretches over the rest.
void FitGridColumns(QTableView& grid);

// Content takes whatever the other columns leave: no empty space on a wide
// screen, nothing past the pane's edge on a narrow one. Again after a saved
// header state (the user's widths, an older build's resize modes) is restored.
void KeepContentStretched(QHeaderView& header);

// The header's arrow on the sorted column, pointing the order's way; none
// while the list is in load order.
void ShowSortIndicator(QHeaderView& header, const MessageOrder& order);

} // namespace trv
