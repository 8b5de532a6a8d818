#include "ui/UiPrompts.h"

#include "ui/report/OutputCommands.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace trv {
namespace {

bool ConfirmDelete(QWidget*) {
    // Centred on the screen, so no parent.
    QMessageBox box(QMessageBox::Warning, QObject::tr("Warning"),
                    QObject::tr("Are you sure want to delete the selected rows?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

QString AskFileName(QWidget* parent, const QString& filter, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setNameFilters(DialogNameFilters(filter));
    dialog.setAcceptMode(mode);
    // Neither asks before replacing a file nor insists that a typed name exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

UiPrompts UiPrompts::Standard() {
    UiPrompts prompts;
    prompts.confirmDelete = ConfirmDelete;
    prompts.backupSaveName = [](QWidget* parent, const QString& filter) {
        return AskFileName(parent, filter, QFileDialog::AcceptSave);
    };
    prompts.backupOpenName = [](QWidget* parent, const QString& filter) {
        return AskFileName(parent, filter, QFileDialog::AcceptOpen);
    };
    prompts.importFileName = [](QWidget* parent, const QStringList& filters,
                                const QString& folder) {
        QFileDialog dialog(parent, QObject::tr("Import Messages"), folder);
        dialog.setNameFilters(filters);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
    prompts.runDialog = [](QDialog& dialog) { return dialog.exec(); };
    prompts.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    prompts.inform = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    };
    return prompts;
}

} // namespace trv
