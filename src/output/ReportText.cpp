#include "output/ReportText.h"

#include "output/LineSeparators.h"
#include "output/ReportGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace trv {
ReportText::ReportText() {
    font_.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Arimo"), QStringLiteral("Helvetica")});
    font_.setStyleHint(QFont::SansSerif);
    // This is 12 * 16 = 192 pixels. A size in points would depend on the device's resolution.
    font_.setPixelSize(int(report::FONT_UNITS * report::FINE));
    font_.setHintingPreference(QFont::PreferNoHinting);
}

std::unique_ptr<QTextLayout> ReportText::layout(const QString& text, double widthUnits,
                                                Qt::Alignment alignment) const {
    auto result = std::make_unique<QTextLayout>(WithLineSeparators(text), font_);
    QTextOption option(alignment | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A tab advances to the next stop of eight spaces, as in a text editor;
    // Qt's own stops would be a hair's breadth apart at the layout's scale.
    option.setTabStopDistance(8 * QFontMetricsF(font_).horizontalAdvance(QLatin1Char(' ')));
    result->setTextOption(option);
    result->setCacheEnabled(true);
    const double lineWidth = (widthUnits - 2 * report::GAP_X) * report::FINE;
    double y = 0;
    result->beginLayout();
    for (QTextLine line = result->createLine(); line.isValid(); line = result->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    result->endLayout();
    return result;
}

double ReportText::height(const QString& text, double widthUnits) const {
    const auto laidOut = layout(text, widthUnits, Qt::AlignLeft);
    return laidOut->boundingRect().height() / report::FINE + 2 * report::GAP_Y;
}

QStringList ReportText::lines(const QString& text, double widthUnits) const {
    const auto laidOut = layout(text, widthUnits, Qt::AlignLeft);
    // Line positions index the layout's own text, where CR LF has shrunk to one character, so they
    // would not fit the text passed in.
    const QString& laidText = laidOut->text();
    QStringList result;
    for (int i = 0; i < laidOut->lineCount(); ++i) {
        const QTextLine line = laidOut->lineAt(i);
        QString part = laidText.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        result << part;
    }
    return result;
}

void ReportText::paint(QPainter& painter, const QTextLayout& layout, double x, double y,
                       double fromFine, double toFine) const {
    // Lines are cut between, so a small tolerance only absorbs rounding.
    constexpr double tolerance = 0.5;
    painter.save();
    // The move comes before the scaling because x and y are in layout units; the other way round
    // they would shrink sixteenfold.
    painter.translate(x, y);
    painter.scale(1 / report::FINE, 1 / report::FINE);
    painter.setFont(font_);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A line must lie wholly inside the stretch, so one crossing either end by more than the
        // tolerance is not drawn.
        if (line.y() + tolerance >= fromFine && line.y() + line.height() <= toFine + tolerance)
            line.draw(&painter, QPointF(0, 0));
    }
    painter.restore();
}

} // namespace trv
