#pragma once

#include "output/ReportGeometry.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace trv {

class ReportText;
struct MessageRow;

// The label printed for a row's type, from the type's text (its number or
// its status label): "1" or "From" gives "From:", "2" or "To" gives "To:",
// anything else "Number:".
QString ReportTypeLabel(const QString& typeText);

// The type's text as the report receives it: the number, empty for none.
QString ReportTypeText(std::optional<qint32> typeTag);

// The mark of an MMS with that many attachments: "MMS, 2 attachments",
// or "MMS" alone without any.
QString ReportMmsMark(int attachments);

// The smallest whole number not below a positive value.
int Biger(double value);

// One message's band: its texts and the boxes' heights after fitting.
// Every band starts from the designed sizes; a body that needs more room
// than its box grows the band, and every box then reaches the band's new
// bottom. Otherwise the body alone is stretched to the band's bottom.
class ReportBand {
public:
    // mark: the MMS mark for the Mark box (see ReportMmsMark()), empty for
    // an SMS.
    ReportBand(const MessageRow& row, const ReportText& text, const QString& mark = QString());

    double height() const { return height_; }
    double boxHeight(report::Box box) const { return heights_[box]; }
    const QString& text(report::Box box) const { return texts_[box]; }

    // Where the band may be cut at or above limit (band units) without
    // cutting a line of the body; for a band taller than a page.
    double breakAtOrBefore(double limit, double after, const ReportText& text) const;

    // Paints the stretch [from, to) of the band (band units) with the
    // band's top left at the painter's origin.
    void paint(QPainter& painter, const ReportText& text, double from, double to) const;

private:
    void fitHeight(const ReportText& text);

    std::array<QString, report::BOX_COUNT> texts_;
    std::array<double, report::BOX_COUNT> heights_{};
    double height_ = report::BAND_HEIGHT;
};

} // namespace trv
