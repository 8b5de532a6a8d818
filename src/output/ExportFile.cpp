#include "output/ExportFile.h"

#include "app/PartialFiles.h"
#include "app/UFun.h"
#include "app/WriteFailure.h"
#include "output/ExportWriter.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "output/SmsesExport.h"
#include "output/SpreadsheetExport.h"
#include "store/MessageRowReader.h"

#include <QFileInfo>

namespace trv {
namespace {

void WriteExportRows(Connection& connection, std::vector<qint64> recIds, QIODevice& file,
                     ExportKind kind, const CurrentRowHook& moveCurrentRow) {
    // The encoder is declared before the writer and so destroyed after it: if reading throws, the
    // writer's destructor joins its thread while the encoder still exists.
    LocaleEncoder encoder;
    ExportWriter writer(file, kind, encoder);
    MessageRowReader reader(connection, std::move(recIds), MessageRowReader::Fields::Output);
    OutputRow row;
    while (reader.next(row)) {
        if (moveCurrentRow)
            moveCurrentRow(reader.position());
        writer.add(std::move(row));
    }
    writer.finish();
}

} // namespace

QString ExportToFile(Connection& connection, std::vector<qint64> recIds, const QString& fileName,
                     int typeIndex, const CurrentRowHook& moveCurrentRow) {
    if (const QString problem = FileNameProblem(fileName); !problem.isEmpty())
        throw OutputError(OutputText::tr("Cannot write the export: %1.").arg(problem));
    const ExportKind kind = ExportKindOfIndex(typeIndex);
    const QString path = ForceExportExtension(fileName, kind);
    PartialFile file(path);
    if (!file.openPartial())
        throw OutputError(OutputText::tr("Cannot create \"%1\": %2").arg(path, file.errorString()));
    if (kind == ExportKind::Smses)
        WriteSmsesXml(connection, std::move(recIds), file);
    else if (kind == ExportKind::Spreadsheet)
        WriteSpreadsheetCsv(connection, std::move(recIds), file);
    else
        WriteExportRows(connection, std::move(recIds), file, kind, moveCurrentRow);
    const qint64 size = file.size();
    if (!file.commit())
        throw OutputError(
            OutputText::tr("Cannot write \"%1\": %2")
                .arg(path, WriteFailureReason(file, QFileInfo(path).absolutePath(), size)));
    return path;
}

} // namespace trv
