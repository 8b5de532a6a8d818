#include "import/ImportReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace trv {
namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("Import", text);
}
} // namespace

qint64 ImportReport::refusedRows() const {
    qint64 rows = 0;
    for (qint64 n : refused)
        rows += n;
    return rows;
}

QString ImportReport::text() const {
    QStringList lines;
    lines << Tr("Imported %1 messages").arg(added);
    lines << Tr("Read from %1").arg(ImportFormatName(format));
    lines << Tr("Duplicates skipped: %1").arg(duplicates);
    lines << Tr("MMS imported: %1 (attachments left out: %2)").arg(mms).arg(attachmentsLeftOut);
    lines << Tr("Characters repaired: %1").arg(repaired);
    QStringList reasons;
    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        reasons << Tr("%1: %2").arg(it.key()).arg(it.value());
    if (reasons.isEmpty())
        lines << Tr("Rows refused: 0");
    else
        lines << Tr("Rows refused: %1 (%2)").arg(refusedRows()).arg(reasons.join(Tr("; ")));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace trv
