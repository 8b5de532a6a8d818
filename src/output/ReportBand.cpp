#include "output/ReportBand.h"

#include "output/OutputText.h"
#include "output/ReportLocale.h"
#include "output/ReportText.h"
#include "store/MessageRow.h"

#include <QPainter>
#include <cmath>

namespace trv {

using namespace report;

// The labels stay English here: QT_TRANSLATE_NOOP only marks them, and ShownReportText looks them
// up when the band is painted.
QString ReportTypeLabel(const QString& typeText) {
    const QString received = typeText.trimmed();
    if (received == QLatin1String("1") || received == QLatin1String("From"))
        return QStringLiteral(QT_TRANSLATE_NOOP("trv::ReportBand", "From:"));
    if (received == QLatin1String("2") || received == QLatin1String("To"))
        return QStringLiteral(QT_TRANSLATE_NOOP("trv::ReportBand", "To:"));
    return QStringLiteral(QT_TRANSLATE_NOOP("trv::ReportBand", "Number:"));
}

QString ReportTypeText(std::optional<qint32> typeTag) {
    return typeTag ? QString::number(*typeTag) : QString();
}

int Biger(double value) {
    const double whole = std::floor(value);
    return int(whole) + (value - whole > 0 ? 1 : 0);
}

QString ReportMmsMark(int attachments) {
    if (attachments <= 0)
        return OutputText::tr("MMS");
    return attachments == 1 ? OutputText::tr("MMS, 1 attachment")
                            : OutputText::tr("MMS, %L1 attachments").arg(attachments);
}

ReportBand::ReportBand(const MessageRow& row, const ReportText& text, const QString& mark)
    : texts_{ReportTypeLabel(ReportTypeText(row.typeTag)),
             QStringLiteral(QT_TRANSLATE_NOOP("trv::ReportBand", "Date:")),
             QStringLiteral(QT_TRANSLATE_NOOP("trv::ReportBand", "Content:")),
             row.address,
             row.dateStr,
             row.body,
             mark} {
    for (int box = 0; box < BOX_COUNT; ++box)
        heights_[box] = BOXES[box].height;
    fitHeight(text);
}

void ReportBand::fitHeight(const ReportText& text) {
    const BoxDesign& body = BOXES[Body];
    const int needed = Biger(body.top + text.height(texts_[Body], body.width));
    // Both sides are rounded up, so a body needing 90.9 units does not grow the designed band of
    // 90.7, as both count as 91. One needing 121.95 makes the band 122, and the body's box, with
    // its top at 41.95, becomes 81 high.
    if (Biger(height_) < needed) {
        height_ = needed;
        for (int box = 0; box < BOX_COUNT; ++box) {
            const BoxDesign& design = BOXES[box];
            if (design.tag != KEEP_HEIGHT_TAG &&
                Biger(design.top + heights_[box]) != Biger(height_))
                heights_[box] = Biger(height_ - design.top);
        }
    } else {
        heights_[Body] = height_ - body.top;
    }
}

// Expects limit to lie beyond after. The result then does too, so a caller going from cut to cut
// moves forward even where no line ends in between.
double ReportBand::breakAtOrBefore(double limit, double after, const ReportText& text) const {
    if (limit >= height_)
        return height_;
    const BoxDesign& body = BOXES[Body];
    const auto laidOut = text.layout(texts_[Body], body.width, body.alignment);
    double cut = after;
    for (int i = 0; i < laidOut->lineCount(); ++i) {
        const QTextLine line = laidOut->lineAt(i);
        const double bottom = body.top + GAP_Y + (line.y() + line.height()) / FINE;
        if (bottom > limit)
            break;
        cut = bottom;
    }
    // A single line taller than a page cannot happen at 9 pt; cut anyway.
    return cut > after ? cut : limit;
}

void ReportBand::paint(QPainter& painter, const ReportText& text, double from, double to) const {
    const QLocale locale;
    for (int box = 0; box < BOX_COUNT; ++box) {
        const BoxDesign& design = BOXES[box];
        if (texts_[box].isEmpty() || design.top >= to || design.top + heights_[box] <= from)
            continue;
        painter.save();
        painter.setClipRect(QRectF(design.left, design.top, design.width, heights_[box]),
                            Qt::IntersectClip);
        painter.setPen(QColor::fromRgb(design.color));
        const auto laidOut = text.layout(ShownReportText(Box(box), texts_[box], locale),
                                         design.width, design.alignment);
        // Only the lines of this stretch of the band: a line is never drawn on
        // two pages, not even hidden by the clip.
        const double top = design.top + GAP_Y;
        // The stretch is converted to fine units counted from this box's first line. With from at
        // 0 its start is negative, which includes that line; once from lies below a label's line,
        // the label is not repeated.
        text.paint(painter, *laidOut, design.left + GAP_X, top, (from - top) * FINE,
                   (to - top) * FINE);
        painter.restore();
    }
}

} // namespace trv
