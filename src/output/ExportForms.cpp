#include "output/ExportForms.h"

namespace trv {

ExportKind ExportKindOfIndex(int typeIndex) {
    if (typeIndex == int(ExportKind::Csv) || typeIndex == int(ExportKind::Smses) ||
        typeIndex == int(ExportKind::Spreadsheet))
        return ExportKind(typeIndex);
    return ExportKind::Text;
}

QString ForceExportExtension(const QString& fileName, ExportKind kind) {
    const QLatin1String extension(kind == ExportKind::Csv || kind == ExportKind::Spreadsheet
                                      ? ".csv"
                                  : kind == ExportKind::Smses ? ".xml"
                                                              : ".txt");
    const qsizetype nameStart =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) +
        1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return fileName + extension;
    return fileName.left(dot) + extension;
}

namespace {

// The characters that matter here are all ASCII, so UTF-8 text is quoted
// byte by byte.
void AppendQuoted(QByteArray& out, QByteArrayView text) {
    out += '"';
    for (qsizetype quote = text.indexOf('"'); quote >= 0; quote = text.indexOf('"')) {
        // Copies up to and including the quote, then adds a second one: a"b becomes "a""b".
        out += text.first(quote + 1);
        out += '"';
        text = text.sliced(quote + 1);
    }
    out += text;
    out += '"';
}

bool NeedsCsvQuotes(QByteArrayView text) {
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

void AppendField(QByteArray& out, QByteArrayView text) {
    if (NeedsCsvQuotes(text))
        AppendQuoted(out, text);
    else
        out += text;
}

} // namespace

QString CsvQuote(const QString& text) {
    QByteArray quoted;
    AppendQuoted(quoted, text.toUtf8());
    return QString::fromUtf8(quoted);
}

QString CsvField(const QString& text) {
    QByteArray field;
    AppendField(field, text.toUtf8());
    return QString::fromUtf8(field);
}

const char* ExportTypeLabel(std::optional<qint32> typeTag) {
    if (typeTag == 1)
        return "From:";
    if (typeTag == 2)
        return "To:";
    return "Number:";
}

void AppendCsvLines(QByteArray& out, const OutputRow& row) {
    AppendField(out, row.address);
    out += ',';
    AppendField(out, row.dateStr);
    out += ',';
    AppendQuoted(out, row.body);
    out += EXPORT_LINE_END;
}

void AppendTextLines(QByteArray& out, const OutputRow& row) {
    out += ExportTypeLabel(row.typeTag);
    out += row.address;
    out += EXPORT_LINE_END;
    out += "Date:";
    out += row.dateStr;
    out += EXPORT_LINE_END;
    out += "Content:";
    out += row.body;
    out += EXPORT_LINE_END;
    out += EXPORT_LINE_END;
}

} // namespace trv
