#include "output/SpreadsheetExport.h"

#include "output/ExportForms.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "store/ContactNames.h"
#include "store/MessageRowReader.h"

#include <QIODevice>
#include <QRegularExpression>

namespace trv {
namespace {

constexpr qsizetype CHUNK_BYTES = 1 << 20;

bool IsPhoneNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9 ]+$"));
    return number.match(text).hasMatch();
}

bool RunsAsFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    const bool formulaStart = first == u'=' || first == u'+' || first == u'-' || first == u'@' ||
                              first == u'\t' || first == u'\r';
    return formulaStart && !IsPhoneNumber(text);
}

void AppendRow(QByteArray& text, const QStringList& cells) {
    for (const QString& cell : cells) {
        if (&cell != &cells.front())
            text += ',';
        text += SpreadsheetCell(cell);
    }
    text += EXPORT_LINE_END;
}

void Write(QIODevice& device, const QByteArray& bytes) {
    if (device.write(bytes) != bytes.size())
        throw OutputError(
            OutputText::tr("The export could not be written: %1").arg(device.errorString()));
}

} // namespace

QString DirectionWord(std::optional<qint32> typeTag) {
    switch (typeTag.value_or(0)) {
    case 1:
        return OutputText::tr("received");
    case 2:
        return OutputText::tr("sent");
    case 3:
        return OutputText::tr("draft");
    case 4:
        return OutputText::tr("outbox");
    case 5:
        return OutputText::tr("failed");
    case 6:
        return OutputText::tr("queued");
    default:
        return {};
    }
}

QByteArray SpreadsheetCell(const QString& text) {
    const QString guarded = RunsAsFormula(text) ? QLatin1Char('\'') + text : text;
    return CsvField(guarded).toUtf8();
}

void WriteSpreadsheetCsv(Connection& connection, std::vector<qint64> recIds, QIODevice& device) {
    ContactNameBook names = ReadContactNames(connection);
    QByteArray text("\xEF\xBB\xBF");
    AppendRow(text, {OutputText::tr("Date"), OutputText::tr("Direction"), OutputText::tr("Number"),
                     OutputText::tr("Name"), OutputText::tr("Text")});
    MessageRowReader reader(connection, std::move(recIds), MessageRowReader::Fields::Output);
    OutputRow row;
    while (reader.next(row)) {
        const QString address = QString::fromUtf8(row.address);
        AppendRow(text, {QString::fromUtf8(row.dateStr), DirectionWord(row.typeTag), address,
                         names.nameOf(address), QString::fromUtf8(row.body)});
        if (text.size() >= CHUNK_BYTES) {
            Write(device, text);
            text.clear();
        }
    }
    Write(device, text);
}

} // namespace trv
