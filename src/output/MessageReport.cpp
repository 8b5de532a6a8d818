#include "output/MessageReport.h"

#include "app/AppConstants.h"
#include "app/PartialFiles.h"
#include "app/UFun.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "store/MessageRowReader.h"
#include "store/MmsReader.h"

#include <QPainter>
#include <QPdfWriter>

namespace trv {

using namespace report;

namespace {

// Layout units are not exact in millimetres; a band that ends within this
// of the page's end still fits.
constexpr double FIT_TOLERANCE = 1e-6;
constexpr int PDF_DOTS_PER_INCH = 1200;
// Where the heading's and the page number's lines start, from the top of the
// page and from the end of the bands: inside the margins, which a 9 pt line
// fits with room to spare.
constexpr double HEADING_TOP = Mm(4.0);
constexpr double FOOTER_TOP = Mm(3.0);

} // namespace

MessageReport MessageReport::Prepare(Connection& connection, std::vector<qint64> recIds,
                                     const CurrentRowHook& moveCurrentRow) {
    MessageReport report;
    MessageRowReader reader(connection, std::move(recIds), MessageRowReader::Fields::Output);
    MmsReader mms(connection);
    MessageRow row;
    while (reader.next(row)) {
        if (moveCurrentRow)
            moveCurrentRow(reader.position());
        const bool isMms = mms.header(row.recId).has_value();
        report.addRow(row,
                      isMms ? ReportMmsMark(attachmentCount(mms.parts(row.recId))) : QString());
    }
    return report;
}

void MessageReport::addRow(const MessageRow& row, const QString& mark) {
    bands_.emplace_back(row, text_, mark);
    const size_t index = bands_.size() - 1;
    if (bands_[index].height() > PAGE_BODY_HEIGHT + FIT_TOLERANCE)
        placeTallBand(index);
    else
        place(index);
}

void MessageReport::place(size_t band) {
    const double height = bands_[band].height();
    // The test for an empty page avoids leaving a blank page before a band. If a page held 100
    // units, bands of 60, 30 and 20 would go to 0 and 60 on one page and to 0 on the next.
    if (y_ + height > PAGE_BODY_HEIGHT + FIT_TOLERANCE && !pages_.back().empty()) {
        pages_.emplace_back();
        y_ = 0;
    }
    pages_.back().push_back({band, y_, 0, height});
    y_ += height;
}

void MessageReport::placeTallBand(size_t band) {
    if (!pages_.back().empty())
        pages_.emplace_back();
    const ReportBand& tall = bands_[band];
    double from = 0;
    for (;;) {
        // Each break must lie beyond from, or the loop would not end. If a page held 100 units, a
        // band of 250 with breaks at 98 and 195 would give [0, 98), [98, 195) and [195, 250); y_
        // is then 55, and the next band may follow below.
        const double to = tall.breakAtOrBefore(from + PAGE_BODY_HEIGHT, from, text_);
        pages_.back().push_back({band, 0, from, to});
        y_ = to - from;
        if (to >= tall.height())
            return;
        pages_.emplace_back();
        from = to;
    }
}

QPageLayout MessageReport::PageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void MessageReport::print(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device))
        throw OutputError(OutputText::tr("Cannot paint the report."));
    const double dotsPerInch = device.logicalDpiY();
    for (int index = 0; index < pageCount(); ++index) {
        // The device has its first page once painting begins, so newPage() serves only the later
        // ones; an empty list gives one blank page.
        if (index > 0 && !device.newPage())
            throw OutputError(OutputText::tr("Cannot start page %1 of the report.").arg(index + 1));
        paintPage(painter, index, dotsPerInch);
    }
    if (!painter.end())
        throw OutputError(OutputText::tr("Cannot finish the report."));
}

void MessageReport::paintPage(QPainter& painter, int index, double dotsPerInch) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = dotsPerInch / UNITS_PER_INCH;
    painter.scale(scale, scale);
    painter.translate(MARGIN, MARGIN);
    for (const Placement& placement : page(index)) {
        painter.save();
        painter.translate(0, placement.y - placement.from);
        painter.setClipRect(QRectF(0, placement.from, BAND_WIDTH, placement.to - placement.from));
        bands_[placement.band].paint(painter, text_, placement.from, placement.to);
        painter.restore();
    }
    paintMargins(painter, index);
    painter.restore();
}

QString MessageReport::headingLine() const {
    const QString title = OutputText::tr("Messages");
    return heading_.isEmpty() ? title : title + QStringLiteral(" \u2014 ") + heading_;
}

void MessageReport::paintMargins(QPainter& painter, int index) const {
    painter.setPen(QColor(BLACK));
    const auto heading = text_.layout(headingLine(), BAND_WIDTH, Qt::AlignLeft);
    text_.paint(painter, *heading, 0, HEADING_TOP - MARGIN, 0, FINE * PAGE_BODY_HEIGHT);
    const QString number = OutputText::tr("Page %1 of %2").arg(index + 1).arg(pageCount());
    const auto footer = text_.layout(number, BAND_WIDTH, Qt::AlignHCenter);
    text_.paint(painter, *footer, 0, PAGE_BODY_HEIGHT + FOOTER_TOP, 0, FINE * PAGE_BODY_HEIGHT);
}

void MessageReport::writePdf(QIODevice& device) const {
    QPdfWriter pdf(&device);
    pdf.setResolution(PDF_DOTS_PER_INCH);
    pdf.setPageLayout(PageLayout());
    pdf.setCreator(QLatin1String(APP_TITLE));
    pdf.setTitle(headingLine());
    print(pdf);
}

void MessageReport::writePdf(const QString& path) const {
    if (const QString problem = FileNameProblem(path); !problem.isEmpty())
        throw OutputError(OutputText::tr("Cannot write the report: %1.").arg(problem));
    PartialFile file(path);
    if (!file.openPartial())
        throw OutputError(OutputText::tr("Cannot create \"%1\": %2").arg(path, file.errorString()));
    // The PDF writer is destroyed before this returns, so the document is complete when the file
    // is committed.
    writePdf(file);
    if (!file.commit())
        throw OutputError(OutputText::tr("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

} // namespace trv
