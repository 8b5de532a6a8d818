#include "output/ExportFile.h"

#include "output/ExportWriter.h"
#include "output/OutputError.h"
#include "output/SmsesExport.h"
#include "store/MessageRowReader.h"

#include <QSaveFile>

namespace trv {

QString ExportToFile(Connection& connection, std::vector<qint64> recIds, const QString& fileName,
                     int typeIndex, const CurrentRowHook& moveCurrentRow) {
    const ExportKind kind = ExportKindOfIndex(typeIndex);
    const QString path = ForceExportExtension(fileName, kind);
    if (kind == ExportKind::Smses)
        return ExportSmsesFile(connection, std::move(recIds), path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError(QStringLiteral("Cannot create \"%1\": %2").arg(path, file.errorString()));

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
    if (!file.commit())
        throw OutputError(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
    return path;
}

} // namespace trv
