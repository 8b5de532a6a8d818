#pragma once

#include <QFontMetrics>
#include <array>

namespace trv {

// The message grid's first widths: Status, Number and Date as wide as their
// longest text in the grid's font and the user's language (the header's
// title with its sort arrow, each status label, a long international
// number, a date and time as stored), so none is cut to "Dra…"; Content is
// not measured here: it stretches over the width that is left.
struct GridColumnWidths {
    int status = 0;
    int number = 0;
    int date = 0;
};

// cells: the grid's font; titles: the header's font.
GridColumnWidths FittedColumnWidths(const QFontMetrics& cells, const QFontMetrics& titles);

} // namespace trv
