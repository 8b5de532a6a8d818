#include "output/ExportList.h"

#include "output/ExportFile.h"
#include "output/ExportForms.h"
#include "output/MessageReport.h"
#include "output/OutputError.h"
#include "output/OutputText.h"

#include <QGuiApplication>

namespace trv {

QString ExportList(Connection& connection, std::vector<qint64> recIds, ExportTarget target,
                   const QString& file) {
    if (target == ExportTarget::Smses)
        return ExportToFile(connection, std::move(recIds), file, int(ExportKind::Smses));
    if (target == ExportTarget::Spreadsheet)
        return ExportToFile(connection, std::move(recIds), file, int(ExportKind::Spreadsheet));
    if (target != ExportTarget::Pdf) {
        const ExportKind kind = target == ExportTarget::Csv ? ExportKind::Csv : ExportKind::Text;
        return ExportToFile(connection, std::move(recIds), file, int(kind));
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw OutputError(OutputText::tr("Printing to PDF needs the graphics library; it was "
                                         "not started."));
    MessageReport::Prepare(connection, std::move(recIds)).writePdf(file);
    return file;
}

} // namespace trv
