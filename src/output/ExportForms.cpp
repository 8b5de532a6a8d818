#include "output/ExportForms.h"

namespace trv {

ExportKind ExportKindOfIndex(int typeIndex) {
    return typeIndex == int(ExportKind::Csv) ? ExportKind::Csv : ExportKind::Text;
}

QString ForceExportExtension(const QString& fileName, ExportKind kind) {
    const QLatin1String extension(kind == ExportKind::Csv ? ".csv" : ".txt");
    const qsizetype nameStart =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) +
        1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return fileName + extension;
    return fileName.left(dot) + extension;
}

namespace {

void AppendQuoted(QString& out, const QString& text) {
    out += QLatin1Char('"');
    if (text.contains(QLatin1Char('"')))
        out += QString(text).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        out += text;
    out += QLatin1Char('"');
}

bool NeedsCsvQuotes(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'"' || u == u'\r' || u == u'\n')
            return true;
    }
    return false;
}

void AppendField(QString& out, const QString& text) {
    if (NeedsCsvQuotes(text))
        AppendQuoted(out, text);
    else
        out += text;
}

} // namespace

QString CsvQuote(const QString& text) {
    QString quoted;
    AppendQuoted(quoted, text);
    return quoted;
}

QString CsvField(const QString& text) {
    QString field;
    AppendField(field, text);
    return field;
}

QString ExportTypeLabel(std::optional<qint32> typeTag) {
    if (typeTag == 1)
        return QStringLiteral("From:");
    if (typeTag == 2)
        return QStringLiteral("To:");
    return QStringLiteral("Number:");
}

void AppendCsvLines(QString& out, const MessageRow& row) {
    AppendField(out, row.address);
    out += QLatin1Char(',');
    AppendField(out, row.dateStr);
    out += QLatin1Char(',');
    AppendQuoted(out, row.body);
    out += QLatin1String(EXPORT_LINE_END);
}

void AppendTextLines(QString& out, const MessageRow& row) {
    const QLatin1String end(EXPORT_LINE_END);
    out += ExportTypeLabel(row.typeTag);
    out += row.address;
    out += end;
    out += QLatin1String("Date:");
    out += row.dateStr;
    out += end;
    out += QLatin1String("Content:");
    out += row.body;
    out += end;
    out += end;
}

} // namespace trv
