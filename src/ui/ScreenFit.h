#pragma once

#include <QRect>
#include <QSize>

namespace trv {

// Where the window's frame goes on a screen whose free area (without panels
// and docks) is room. Pure, so each case is tested without a screen.

// The first start: the wanted size, no larger than room, centred in it.
QRect CentredOnScreen(const QRect& room, const QSize& wanted);

// A frame kept from an earlier run: as it was when it lies wholly in room;
// otherwise no larger than room and moved the least way onto it (a frame
// of a screen that is gone, or of a higher resolution, comes back whole).
QRect KeptOnScreen(const QRect& room, const QRect& frame);

} // namespace trv
