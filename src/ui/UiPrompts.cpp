#include "ui/UiPrompts.h"

#include "app/AppConstants.h"
#include "app/Keyring.h"
#include "app/UFun.h"
#include "transfer/TransferFlow.h"
#include "ui/WindowSettings.h"
#include "ui/report/OutputCommands.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace trv {
namespace {

bool ConfirmDelete(QWidget*, int count) {
    // Centred on the screen, so no parent.
    QMessageBox box(QMessageBox::Warning, QObject::tr("Warning"),
                    QObject::tr("Are you sure want to delete the selected rows?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setInformativeText(DeleteConsequenceText(count));
    // Enter alone must not delete.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

bool ConfirmSync(QWidget* parent, qint64 count, qint64 mmsKept) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Sync to Phone"),
                    QObject::tr("Write %L1 messages to the phone? Every message kept here is "
                                "sent to the phone.")
                        .arg(count),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    if (mmsKept > 0)
        box.setInformativeText(TransferFlow::mmsStayText(mmsKept));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

bool ConfirmReplace(QWidget* parent, qint64 kept, qint64 incoming) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Load From Backup"),
                    QObject::tr("Replace the %L1 messages kept here with the backup's %L2? A "
                                "snapshot is kept.")
                        .arg(kept)
                        .arg(incoming),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setInformativeText(QObject::tr("Undo Last Load puts the messages kept here back."));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

LoadChoice ChooseLoad(QWidget* parent, const LoadReport& report) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Load From Phone"), report.question(),
                    QMessageBox::NoButton, parent);
    QPushButton* add = box.addButton(QObject::tr("Add New Messages"), QMessageBox::AcceptRole);
    QPushButton* replace =
        box.addButton(QObject::tr("Replace With the Phone's"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setInformativeText(QObject::tr("Adding keeps every message kept here. Replacing drops "
                                       "the ones the phone lacks; a snapshot of them is kept."));
    box.setDefaultButton(add);
    box.exec();
    if (box.clickedButton() == add)
        return LoadChoice::Add;
    if (box.clickedButton() == replace)
        return LoadChoice::Replace;
    return LoadChoice::Cancel;
}

bool ConfirmSnapshotRestore(QWidget* parent, const QDateTime& taken, qint64 messages) {
    const QString when = QLocale().toString(taken.toLocalTime(), QLocale::ShortFormat);
    QMessageBox box(
        QMessageBox::Question, QObject::tr("Snapshots"),
        messages < 0
            ? QObject::tr("Put back the snapshot of %1?").arg(when)
            : QObject::tr("Put back the snapshot of %1 with %L2 messages?").arg(when).arg(messages),
        QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setInformativeText(
        QObject::tr("The messages kept here now become a snapshot of their own first."));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

QString AskFileName(QWidget* parent, const QString& filter, const QString& folder,
                    QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setDirectory(folder);
    dialog.setNameFilters(DialogNameFilters(filter));
    dialog.setAcceptMode(mode);
    // Neither asks before replacing a file nor insists that a typed name exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// Returns the serial of the chosen phone, empty when cancelled. The labels are built in the order
// of choices, so the position of the picked label leads back to its device.
QString ChooseDevice(QWidget* parent, const QList<AdbDevice>& choices) {
    QStringList items;
    for (const AdbDevice& device : choices)
        items << (device.model.isEmpty()
                      ? device.serial
                      : QStringLiteral("%1 (%2)").arg(device.serial, device.model));
    bool ok = false;
    // The false makes the list not editable, so the user can only pick one of the labels.
    const QString item = QInputDialog::getItem(parent, QObject::tr("Connect by USB"),
                                               QObject::tr("Several phones are ready. Which one?"),
                                               items, 0, false, &ok);
    // indexOf() gives -1 for a label that is not in the list, so the index is tested before
    // choices is read.
    const qsizetype index = items.indexOf(item);
    return ok && index >= 0 ? choices[index].serial : QString();
}

std::optional<QString> AskContactName(QWidget* parent, const QString& number, const QString& name) {
    bool ok = false;
    const QString given = QInputDialog::getText(
        parent, QObject::tr("Set Name"),
        QObject::tr("The name of %1 (leave it empty to show the number alone):").arg(number),
        QLineEdit::Normal, name, &ok);
    // An accepted empty text is a real answer, meaning the number is shown alone; only Cancel
    // gives no value. The two must stay distinct.
    return ok ? std::optional(given) : std::nullopt;
}

} // namespace

QString DeleteConsequenceText(int count) {
    if (count == 1)
        return QObject::tr("1 message will be deleted from this computer. Edit \u2192 Undo "
                           "brings it back until you close the program.");
    return QObject::tr("%L1 messages will be deleted from this computer. Edit \u2192 Undo brings "
                       "them back until you close the program.")
        .arg(count);
}

UiPrompts UiPrompts::Standard() {
    UiPrompts prompts;
    prompts.confirmDelete = ConfirmDelete;
    prompts.confirmSync = ConfirmSync;
    prompts.backupSaveName = [](QWidget* parent, const QString& filter, const QString& folder) {
        return AskFileName(parent, filter, folder, QFileDialog::AcceptSave);
    };
    prompts.backupOpenName = [](QWidget* parent, const QString& filter, const QString& folder) {
        return AskFileName(parent, filter, folder, QFileDialog::AcceptOpen);
    };
    prompts.confirmReplace = ConfirmReplace;
    prompts.chooseLoad = ChooseLoad;
    prompts.confirmSnapshotRestore = ConfirmSnapshotRestore;
    prompts.chooseDevice = ChooseDevice;
    // The file type chosen gives a name without an extension its own.
    prompts.conversationSaveName = [](QWidget* parent, const QString& suggested) {
        const QStringList filters{QObject::tr("Web page (*.html)"),
                                  QObject::tr("Web page, pictures in a folder beside it (*.html)"),
                                  QObject::tr("PDF (*.pdf)")};
        QFileDialog dialog(parent, QObject::tr("Export Conversation"), suggested);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return ConversationTarget();
        const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
        const ConversationForm form = chosen == 2   ? ConversationForm::Pdf
                                      : chosen == 1 ? ConversationForm::HtmlFolder
                                                    : ConversationForm::Html;
        return ConversationTarget{
            WithDefaultSuffix(dialog.selectedFiles().front(), form == ConversationForm::Pdf
                                                                  ? QStringLiteral("pdf")
                                                                  : QStringLiteral("html")),
            form};
    };
    prompts.attachmentSaveName = [](QWidget* parent, const QString& suggested) {
        QFileDialog dialog(parent, QObject::tr("Save Attachment"), suggested);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
    prompts.importFileName = [](QWidget* parent, const QString& title, const QStringList& filters,
                                const QString& folder) {
        QFileDialog dialog(parent, title, folder);
        dialog.setNameFilters(filters);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
    prompts.runDialog = [](QDialog& dialog) { return dialog.exec(); };
    prompts.contactName = AskContactName;
    prompts.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    prompts.inform = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    };
    prompts.warn = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    };
    prompts.askPassword = [](QWidget* parent, const QString& message) -> std::optional<QByteArray> {
        bool ok = false;
        const QString typed = QInputDialog::getText(parent, QString::fromLatin1(APP_TITLE), message,
                                                    QLineEdit::Password, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return typed.toUtf8();
    };
    prompts.keyring = DesktopKeyring();
    return prompts;
}

} // namespace trv
