#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <memory>

class QPainter;

namespace trv {

// The report's text: a 9 pt sans font (Arial, or a font of the same
// metrics), wrapped at a box's width and aligned to its top. Measuring and
// painting use the same layout, so what was measured is what prints.
// Needs a QGuiApplication.
class ReportText {
public:
    ReportText();

    // Laid out in fine units (FINE per layout unit) at widthUnits.
    std::unique_ptr<QTextLayout> layout(const QString& text, double widthUnits,
                                        Qt::Alignment alignment) const;
    // Layout units the text needs at widthUnits, its gaps included.
    double height(const QString& text, double widthUnits) const;
    // The text's lines as wrapped at widthUnits, without line ends.
    QStringList lines(const QString& text, double widthUnits) const;
    // Paints the lines of the layout that lie within [fromFine, toFine) of
    // it, inside a box whose inner top left is at (x, y) units.
    void paint(QPainter& painter, const QTextLayout& layout, double x, double y, double fromFine,
               double toFine) const;

    const QFont& font() const { return font_; }

private:
    QFont font_;
};

} // namespace trv
