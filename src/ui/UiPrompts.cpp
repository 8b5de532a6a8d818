#include "ui/UiPrompts.h"

#include "ui/report/OutputCommands.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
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

QString ChooseDevice(QWidget* parent, const QList<AdbDevice>& choices) {
    QStringList items;
    for (const AdbDevice& device : choices)
        items << (device.model.isEmpty()
                      ? device.serial
                      : QStringLiteral("%1 (%2)").arg(device.serial, device.model));
    bool ok = false;
    const QString item = QInputDialog::getItem(parent, QObject::tr("Connect by USB"),
                                               QObject::tr("Several phones are ready. Which one?"),
                                               items, 0, false, &ok);
    const qsizetype index = items.indexOf(item);
    return ok && index >= 0 ? choices[index].serial : QString();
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
    prompts.chooseDevice = ChooseDevice;
    prompts.runDialog = [](QDialog& dialog) { return dialog.exec(); };
    prompts.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    prompts.inform = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    };
    return prompts;
}

} // namespace trv
