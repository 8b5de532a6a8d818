#include "ui/ScreenFit.h"

#include <algorithm>

namespace trv {

QRect CentredOnScreen(const QRect& room, const QSize& wanted) {
    QRect frame(QPoint(), wanted.boundedTo(room.size()));
    frame.moveCenter(room.center());
    return KeptOnScreen(room, frame);
}

QRect KeptOnScreen(const QRect& room, const QRect& frame) {
    if (room.isEmpty())
        return frame;
    QRect kept(frame.topLeft(), frame.size().boundedTo(room.size()));
    // Each axis: no further right (down) than room allows, then not left of
    // (above) it, so the title bar is always reachable.
    kept.moveLeft(std::max(room.left(), std::min(kept.left(), room.right() - kept.width() + 1)));
    kept.moveTop(std::max(room.top(), std::min(kept.top(), room.bottom() - kept.height() + 1)));
    return kept;
}

} // namespace trv
