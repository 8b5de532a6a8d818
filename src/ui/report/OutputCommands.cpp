/*
 * Carries out Export and Print for the list the window shows. Both leave at once when the list is
 * closed, and both walk its records with a follower that moves the window's current row along.
 * Export writes straight to the chosen file, while Print first builds a complete report and then
 * hands it to the preview.
 */
#include "ui/report/OutputCommands.h"

#include "app/Error.h"
#include "output/ExportFile.h"
#include "output/ExportForms.h"
#include "output/WalkFollower.h"
#include "ui/report/TReportPreview.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <optional>

namespace trv {

QStringList DialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs: "A|*.a|B|*.b" becomes "A (*.a)" and "B (*.b)". A last part without
    // a partner is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters;
}

QString exportList(QWidget* parent, const OutputList& list, const QString& startFolder) {
    if (!list.isOpen())
        return {};
    QFileDialog saveDialog(parent);
    if (!startFolder.isEmpty())
        saveDialog.setDirectory(startFolder);
    saveDialog.setAcceptMode(QFileDialog::AcceptSave);
    saveDialog.setFileMode(QFileDialog::AnyFile);
    saveDialog.setOption(QFileDialog::DontConfirmOverwrite);
    saveDialog.setNameFilters(DialogNameFilters(QLatin1String(SAVE_DIALOG_FILTER)));
    if (saveDialog.exec() != QDialog::Accepted || saveDialog.selectedFiles().isEmpty())
        return {};
    // The form is numbered from 1 in the order of the filters, so the first filter gives 0 + 1 =
    // 1; a filter not found would give -1 + 1 = 0.
    const int typeIndex =
        int(saveDialog.nameFilters().indexOf(saveDialog.selectedNameFilter())) + 1;
    WalkFollower follower(list.moveCurrentRow);
    return ExportToFile(*list.connection, list.recIds, saveDialog.selectedFiles().constFirst(),
                        typeIndex, follower.hook());
}

void printList(QWidget* parent, const OutputList& list, const QString& saveFolder) {
    if (!list.isOpen())
        return;
    // Optional, because the report is made inside the try block but used after it.
    std::optional<MessageReport> report;
    try {
        WalkFollower follower(list.moveCurrentRow);
        report = MessageReport::Prepare(*list.connection, list.recIds, follower.hook());
    } catch (const std::exception& error) {
        QMessageBox::critical(parent, QCoreApplication::translate("PrintBtnClick", "Report"),
                              ErrorText(error));
        return;
    }
    TReportPreview preview(std::move(*report), parent, saveFolder);
    // The writer keeps a reference to list, which holds because the preview is modal and is
    // destroyed before this function returns. It reads the store again when called, and it is not
    // given the follower.
    preview.setSmsesWriter([&list](const QString& path) {
        ExportToFile(*list.connection, list.recIds, path, int(ExportKind::Smses));
    });
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

} // namespace trv
