#include "ui/report/OutputCommands.h"

#include "app/Error.h"
#include "app/UFun.h"
#include "output/ConversationExport.h"
#include "output/ExportFile.h"
#include "output/ExportForms.h"
#include "output/WalkFollower.h"
#include "store/ContactNames.h"
#include "store/PersonThreads.h"
#include "store/Store.h"
#include "ui/CommandOutcome.h"
#include "ui/OutcomeText.h"
#include "ui/TMainFrm.h"
#include "ui/UiPrompts.h"
#include "ui/WindowSettings.h"
#include "ui/browse/MessageBrowser.h"
#include "ui/report/TReportPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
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
    saveDialog.setNameFilters(DialogNameFilters(
        QLatin1String(SAVE_DIALOG_FILTER) + QLatin1Char('|') + QLatin1String(MORE_DIALOG_FILTERS)));
    if (saveDialog.exec() != QDialog::Accepted || saveDialog.selectedFiles().isEmpty())
        return {};
    const int typeIndex =
        int(saveDialog.nameFilters().indexOf(saveDialog.selectedNameFilter())) + 1;
    WalkFollower follower(list.moveCurrentRow);
    const QString chosen = saveDialog.selectedFiles().constFirst();
    if (typeIndex == PDF_DIALOG_INDEX) {
        MessageReport report =
            MessageReport::Prepare(*list.connection, list.recIds, follower.hook());
        report.setHeading(list.description);
        const QString path = ForceExtension(chosen, QStringLiteral(".pdf"));
        report.writePdf(path);
        return path;
    }
    return ExportToFile(*list.connection, list.recIds, chosen, typeIndex, follower.hook());
}

void printList(QWidget* parent, const OutputList& list, const QString& saveFolder) {
    if (!list.isOpen())
        return;
    std::optional<MessageReport> report;
    try {
        WalkFollower follower(list.moveCurrentRow);
        report = MessageReport::Prepare(*list.connection, list.recIds, follower.hook());
        report->setHeading(list.description);
    } catch (const std::exception& error) {
        QMessageBox::critical(parent, QCoreApplication::translate("PrintBtnClick", "Report"),
                              ErrorText(error));
        return;
    }
    TReportPreview preview(std::move(*report), parent, saveFolder);
    preview.setSmsesWriter([&list](const QString& path) {
        ExportToFile(*list.connection, list.recIds, path, int(ExportKind::Smses));
    });
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

OutputCommands::OutputCommands(TMainFrm& window) : window_(window) {}

void OutputCommands::ExprotBtnClick() {
    const OutputList listed = window_.browser().listedMessages();
    try {
        const QString written =
            exportList(&window_, listed, WindowSettings::LastFolder(QStringLiteral("Export")));
        if (written.isEmpty())
            return;
        WindowSettings::SetLastFolder(QStringLiteral("Export"), written);
        window_.outcome().say(
            tr("Exported %1 to %2.")
                .arg(messagesText(qint64(listed.recIds.size())), shortPath(written)));
    } catch (const std::exception& error) {
        window_.outcome().fail(tr("Nothing was exported."),
                               tr("Export failed: %1").arg(ErrorText(error)));
    }
}

void OutputCommands::PrintBtnClick() {
    const OutputList listed = window_.browser().listedMessages();
    if (!listed.isOpen())
        return;
    printList(&window_, listed, window_.paths().outputDir);
    window_.outcome().say(
        tr("Prepared the report of %1.").arg(messagesText(qint64(listed.recIds.size()))));
}

void OutputCommands::exportConversation() {
    const auto contact = window_.browser().focusedContact();
    if (!contact) {
        window_.outcome().say(tr("Choose a contact to export first."));
        return;
    }
    Connection& connection = window_.store().connection();
    const QString& number = contact->second;
    const QString person = ReadContactNames(connection).caption(number);
    QString suggested = number;
    suggested.replace(QRegularExpression(QStringLiteral("[^0-9A-Za-z+]")), QStringLiteral("_"));
    const ConversationTarget target = window_.Prompts().conversationSaveName(
        &window_, QDir(WindowSettings::LastFolder(QStringLiteral("Export")))
                      .filePath(suggested + QStringLiteral(".html")));
    const QString& file = target.file;
    if (file.isEmpty())
        return;
    try {
        PhoneKeys keys;
        std::vector<qint64> recIds = PersonRecIds(connection, number, QString(), keys);
        const qint64 count = qint64(recIds.size());
        // A ".pdf" name gets a PDF whichever form was chosen.
        const bool pdf =
            QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
        const QString written = ExportConversation(connection, std::move(recIds), person, file,
                                                   pdf ? ConversationForm::Pdf : target.form);
        WindowSettings::SetLastFolder(QStringLiteral("Export"), written);
        window_.outcome().say(
            tr("Exported %1 to %2.").arg(messagesText(count), shortPath(written)));
    } catch (const std::exception& error) {
        window_.outcome().fail(tr("Nothing was exported."),
                               tr("Export failed: %1").arg(ErrorText(error)));
    }
}

} // namespace trv
