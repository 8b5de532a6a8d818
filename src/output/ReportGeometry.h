#pragma once

#include <QRgb>
#include <Qt>
#include <array>

// The printed report's page and band, in layout units of 1/96 inch (the
// unit the layout was designed in): A4 portrait with 10 mm margins, one band
// per message, six text boxes a band and a seventh for an MMS.
namespace trv::report {

inline constexpr double UNITS_PER_MM = 3.77953;
inline constexpr double UNITS_PER_INCH = 96.0;

constexpr double Mm(double millimetres) {
    return millimetres * UNITS_PER_MM;
}

inline constexpr double PAGE_WIDTH_MM = 210.0;
inline constexpr double PAGE_HEIGHT_MM = 297.0;
inline constexpr double MARGIN_MM = 10.0;
inline constexpr double MARGIN = Mm(MARGIN_MM);
// The height the bands fill on a page, between the margins.
inline constexpr double PAGE_BODY_HEIGHT = Mm(PAGE_HEIGHT_MM - 2 * MARGIN_MM);

inline constexpr double BAND_WIDTH = Mm(190.0);
inline constexpr double BAND_HEIGHT = Mm(24.0);

// The space between a text box's frame and its text.
inline constexpr double GAP_X = 2.0;
inline constexpr double GAP_Y = 1.0;

// 9 pt is 12 units; text is laid out at FINE times that size, so that the
// glyphs' metrics do not depend on the device's resolution.
inline constexpr double FONT_UNITS = 12.0;
inline constexpr double FINE = 16.0;

// A box whose tag is this keeps its height when the band grows; none of
// the report's boxes carries it.
inline constexpr int KEEP_HEIGHT_TAG = 7635;

inline constexpr QRgb BLUE = 0xff0000ff;
inline constexpr QRgb BLACK = 0xff000000;

// Mark: an MMS's mark and attachment count, at the right of the number's
// line; empty (and not drawn) for an SMS.
enum Box { TypeLabel, DateLabel, ContentLabel, Address, Date, Body, Mark, BOX_COUNT };

struct BoxDesign {
    const char* name;
    double left, top, width, height; // units, within the band
    QRgb color;
    Qt::Alignment alignment;
    int tag;
};

inline constexpr std::array<BoxDesign, BOX_COUNT> BOXES = {{
    {"Memo1", Mm(2.53), Mm(1.79), Mm(19), Mm(5), BLUE, Qt::AlignRight, 0},
    {"Memo2", Mm(2.53), Mm(6.50), Mm(19), Mm(5), BLUE, Qt::AlignRight, 0},
    {"Memo3", Mm(2.26), Mm(11.12), Mm(19), Mm(11), BLACK, Qt::AlignRight, 0},
    {"Memo4", Mm(22.44), Mm(2.00), Mm(76), Mm(5), BLUE, Qt::AlignLeft, 0},
    {"frxDBDataset1date", Mm(22.44), Mm(6.50), Mm(106), Mm(5), BLUE, Qt::AlignLeft, 0},
    {"frxDBDataset1body", Mm(22.44), Mm(11.10), Mm(157), Mm(11), BLACK, Qt::AlignLeft, 0},
    {"MmsMark", Mm(100.0), Mm(2.00), Mm(88), Mm(5), BLUE, Qt::AlignRight, 0},
}};

} // namespace trv::report
