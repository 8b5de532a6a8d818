#pragma once

#include "output/OutputList.h"
#include "output/ReportBand.h"
#include "output/ReportText.h"

#include <QPageLayout>
#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace trv {

class Connection;

// The printed report of a message list: A4 pages, one band per message in
// list order, a new page whenever the next band does not fit. The top
// margin holds the report's title and what was listed (the heading), the
// bottom margin "Page N of M"; the bands keep the whole page between. A band taller than a whole
// page is continued on the next pages, cut between lines of its body, so no text is lost. Prepared
// once; painted as often as a preview or a printer asks. Needs a QGuiApplication.
class MessageReport {
public:
    // A placed piece of a band: the band's stretch [from, to) drawn with
    // its top at y on its page (all in layout units).
    struct Placement {
        size_t band;
        double y;
        double from;
        double to;
    };

    MessageReport() { pages_.emplace_back(); }

    // Reads the rows of recIds in list order and lays them out, an MMS
    // marked with its attachment count; the hook hears each row the walk
    // reaches.
    static MessageReport Prepare(Connection& connection, std::vector<qint64> recIds,
                                 const CurrentRowHook& moveCurrentRow = {});

    // Lays out one more message below the last; mark: its MMS mark, empty
    // for an SMS.
    void addRow(const MessageRow& row, const QString& mark = QString());
    // What the list holds, as the window's status bar or the tool's filter
    // says it ("Inbox, from 01/03/2024 on"); printed after the title on
    // every page. Without one, the title stands alone.
    void setHeading(const QString& listed) { heading_ = listed; }
    // The title and the heading as one line.
    QString headingLine() const;

    int pageCount() const { return int(pages_.size()); }
    const std::vector<Placement>& page(int index) const { return pages_[size_t(index)]; }
    const ReportBand& band(size_t index) const { return bands_[index]; }

    // A4 portrait with no margins of the device's own: the report keeps its
    // margins itself.
    static QPageLayout PageLayout();

    // Paints every page on the device, which must use PageLayout() (or be a
    // printer set to full page). Raises OutputError when it cannot paint.
    void print(QPagedPaintDevice& device) const;
    void paintPage(QPainter& painter, int index, double dotsPerInch) const;
    // The report as a PDF document.
    void writePdf(QIODevice& device) const;
    // Writes the PDF file whole, replacing an existing file without asking.
    void writePdf(const QString& path) const;

private:
    void place(size_t band);
    void placeTallBand(size_t band);
    void paintMargins(QPainter& painter, int index) const;

    ReportText text_;
    std::vector<ReportBand> bands_;
    std::vector<std::vector<Placement>> pages_;
    double y_ = 0; // where the next band goes on the last page
    QString heading_;
};

} // namespace trv
