// Writes the printed report of a few sample messages as a PDF, for looking
// at the layout (scripts/screenshot-report turns its first page into a PNG).
//
//   report-sample OUT.pdf

#include "output/MessageReport.h"
#include "store/MessageRow.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace trv;

namespace {

MessageRow Sample(const char* address, const char* date, const QString& body,
                  std::optional<qint32> typeTag) {
    MessageRow row;
    row.address = QString::fromUtf8(address);
    row.dateStr = QString::fromUtf8(date);
    row.body = body;
    row.typeTag = typeTag;
    return row;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "Usage: report-sample OUT.pdf\n";
        return 2;
    }
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("Line %1 of a long message that wraps when it reaches the "
                                "right edge of the content box on the page.")
                     .arg(i);
    MessageReport report;
    report.addRow(Sample("+49 151 2345 6789", "2023-04-05 09:12:44",
                         QStringLiteral("See you at the station at eight, don't be late!"), 1));
    report.addRow(Sample("+49 151 2345 6789", "2023-04-05 09:14:02",
                         QStringLiteral("On my way \u2014 bringing the tickets."), 2));
    report.addRow(Sample("Bank", "2023-04-06 17:30:00", lines.join(QLatin1Char('\n')), 1));
    report.addRow(Sample("+44 7700 900123", "2023-04-07 08:00:00",
                         QStringLiteral("Draft: remember the milk"), 3));
    report.addRow(Sample("5555", "2023-04-07 08:01:00", QString(), std::nullopt));
    report.writePdf(QString::fromLocal8Bit(argv[1]));
    return 0;
}
