/*
 * Builds the CSV and plain text forms of a finished report and writes such bytes to a file. Both
 * forms walk the bands in page order, take the label and value pairs of each from one table,
 * gather everything in one string and encode it at the end.
 */
#include "output/ReportPageExport.h"

#include "app/PartialFiles.h"
#include "output/ExportForms.h"
#include "output/LocaleEncoder.h"
#include "output/MessageReport.h"
#include "output/OutputError.h"
#include "output/OutputText.h"

namespace trv {

using namespace report;

namespace {

// Label box and value box of each line of a band, top to bottom.
constexpr std::pair<Box, Box> BAND_LINES[] = {
    {TypeLabel, Address}, {DateLabel, Date}, {ContentLabel, Body}};

// Line breaks go without a replacement, so "one", CR LF, "two" becomes "onetwo".
QString WithoutControlCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 32)
            kept += c;
    }
    return kept;
}

QString SemicolonField(const QString& text) {
    const QString field = WithoutControlCharacters(text);
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')))
        return field;
    return CsvQuote(field);
}

// Each band once, on the page where it starts.
template <typename Visit> void ForEachBand(const MessageReport& report, Visit visit) {
    for (int index = 0; index < report.pageCount(); ++index) {
        for (const MessageReport::Placement& placement : report.page(index)) {
            // A band cut across pages has a placement for each stretch; the later ones start above
            // 0 and are passed over, so its texts are not written twice.
            if (placement.from == 0)
                visit(report.band(placement.band));
        }
    }
}

// The label column counts as part of the line: a first line with an empty value is kept for its
// label, while a blank continuation line is dropped.
void AppendTextLine(QString& out, const QString& line) {
    if (line.trimmed().isEmpty())
        return;
    out += line;
    out += QLatin1String(EXPORT_LINE_END);
}

} // namespace

QByteArray ReportPageCsv(const MessageReport& report) {
    QString out;
    ForEachBand(report, [&out](const ReportBand& band) {
        for (const auto& [label, value] : BAND_LINES) {
            out += SemicolonField(band.text(label));
            out += QLatin1Char(';');
            out += SemicolonField(band.text(value));
            out += QLatin1String(EXPORT_LINE_END);
        }
    });
    return LocaleEncoder().encode(out);
}

QByteArray ReportPageText(const MessageReport& report) {
    const ReportText text;
    // The width is taken over all bands before any line is written, so the column is the same
    // throughout. With "Content:" as the longest it is 8, and "From:" gets three spaces in front.
    qsizetype labelWidth = 0;
    ForEachBand(report, [&labelWidth](const ReportBand& band) {
        for (const auto& line : BAND_LINES)
            labelWidth = std::max(labelWidth, band.text(line.first).size());
    });
    QString out;
    ForEachBand(report, [&](const ReportBand& band) {
        for (const auto& [label, value] : BAND_LINES) {
            const QStringList lines = text.lines(band.text(value), BOXES[value].width);
            QString prefix = band.text(label).rightJustified(labelWidth) + QLatin1Char(' ');
            for (const QString& line : lines) {
                AppendTextLine(out, prefix + line);
                // Filling keeps the length, so continuation lines start under the value: nine
                // spaces for a label column of 8.
                prefix.fill(QLatin1Char(' '));
            }
        }
    });
    return LocaleEncoder().encode(out);
}

void WriteReportExport(const QString& path, const QByteArray& bytes) {
    PartialFile file(path);
    // The order matters: commit is reached only after the file has opened and taken every byte.
    if (!file.openPartial() || file.write(bytes) != bytes.size() || !file.commit())
        throw OutputError(OutputText::tr("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

} // namespace trv
