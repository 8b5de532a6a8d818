#include "ui/report/TReportPreview.h"

#include "app/Error.h"
#include "app/UFun.h"
#include "output/OutputError.h"
#include "output/ReportPageExport.h"
#include "ui_TReportPreview.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QUrl>

namespace trv {

namespace {
// Zooming multiplies: two steps in from 1.0 give 1.25 and then 1.5625, and one step out divides by
// the same factor, back to 1.25.
constexpr double ZOOM_STEP = 1.25;
}

TReportPreview::TReportPreview(MessageReport report, QWidget* parent, QString saveFolder)
    : QDialog(parent), ui_(std::make_unique<Ui::TReportPreview>()), report_(std::move(report)),
      saveFolder_(std::move(saveFolder)), printer_(QPrinter::HighResolution) {
    ui_->setupUi(this);
    // The report keeps its own 10 mm margins on an A4 page.
    printer_.setFullPage(true);
    printer_.setPageLayout(MessageReport::PageLayout());
    preview_ = new QPrintPreviewWidget(&printer_, this);
    ui_->mainLayout->addWidget(preview_, 1);
    pageLabel_ = new QLabel(this);
    ui_->toolBar->addWidget(pageLabel_);
    savedLabel_ = new QLabel(this);
    savedLabel_->setObjectName(QStringLiteral("savedLabel"));
    ui_->toolBar->addSeparator();
    ui_->toolBar->addWidget(savedLabel_);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &TReportPreview::paintReport);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &TReportPreview::updatePageLabel);
    connectActions();
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(1.0);
    preview_->updatePreview();
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::connectActions() {
    connect(ui_->actPrint, &QAction::triggered, this, &TReportPreview::printClick);
    connect(ui_->actPageSetup, &QAction::triggered, this, &TReportPreview::pageSetupClick);
    connect(ui_->actZoomIn, &QAction::triggered, this, [this] { preview_->zoomIn(ZOOM_STEP); });
    connect(ui_->actZoomOut, &QAction::triggered, this, [this] { preview_->zoomOut(ZOOM_STEP); });
    connect(ui_->actZoom100, &QAction::triggered, this, [this] {
        // Leaves a fit-to-width or fit-page mode, which would otherwise choose the factor by the
        // window's size.
        preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview_->setZoomFactor(1.0);
    });
    connect(ui_->actFitWidth, &QAction::triggered, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(ui_->actFitPage, &QAction::triggered, preview_, &QPrintPreviewWidget::fitInView);
    connect(ui_->actFirstPage, &QAction::triggered, this, [this] { preview_->setCurrentPage(1); });
    // The widget keeps to its own range of pages: on page 1 this asks for page 0 and the view
    // stays where it is. Next on the last page works the same way.
    connect(ui_->actPreviousPage, &QAction::triggered, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
    connect(ui_->actNextPage, &QAction::triggered, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
    connect(ui_->actLastPage, &QAction::triggered, this,
            [this] { preview_->setCurrentPage(preview_->pageCount()); });
    connect(ui_->actExportPdf, &QAction::triggered, this, [this] {
        exportClick(tr("PDF File (*.pdf)"), "pdf", &TReportPreview::exportPdf, false);
    });
    connect(ui_->actExportCsv, &QAction::triggered, this, [this] {
        // The CSV export is the one that passes true, so its file is opened in the desktop's
        // program for it after writing.
        exportClick(tr("CSV File (*.csv)"), "csv", &TReportPreview::exportCsv, true);
    });
    connect(ui_->actExportText, &QAction::triggered, this, [this] {
        exportClick(tr("Text File (*.txt)"), "txt", &TReportPreview::exportText, false);
    });
    connect(ui_->actExportSmses, &QAction::triggered, this, [this] {
        exportClick(tr("SMS Backup XML (*.xml)"), "xml", &TReportPreview::exportSmses, false);
    });
}

void TReportPreview::setSmsesWriter(SmsesWriter writer) {
    smsesWriter_ = std::move(writer);
    // The toolbar entry follows the writer: setting an empty one hides it again.
    ui_->actExportSmses->setVisible(bool(smsesWriter_));
}

void TReportPreview::exportSmses(const QString& path) const {
    // The method is public and can be called while the toolbar entry is hidden, so the missing
    // writer is reported as an error here.
    if (!smsesWriter_)
        throw OutputError(tr("This preview has no messages to write as a backup."));
    smsesWriter_(path);
}

int TReportPreview::pageCount() const {
    return preview_->pageCount();
}
int TReportPreview::currentPage() const {
    return preview_->currentPage();
}
double TReportPreview::zoomFactor() const {
    return preview_->zoomFactor();
}

void TReportPreview::exportPdf(const QString& path) const {
    // Written from the report itself, without printer_, so a changed page setup plays no part in
    // it.
    report_.writePdf(path);
}

void TReportPreview::exportCsv(const QString& path) const {
    // The whole text is built from the report first and then written in one call.
    WriteReportExport(path, ReportPageCsv(report_));
}

void TReportPreview::exportText(const QString& path) const {
    WriteReportExport(path, ReportPageText(report_));
}

void TReportPreview::paintReport(QPrinter* printer) {
    // This runs as a slot, and an exception must not pass through Qt's signal code, so a failure
    // ends in a message box.
    try {
        report_.print(*printer);
    } catch (const OutputError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
    }
}

void TReportPreview::printClick() {
    QPrintDialog dialog(&printer_, this);
    // The dialog has put the user's choices into printer_; print() then asks for the pages again
    // through paintRequested.
    if (dialog.exec() == QDialog::Accepted)
        preview_->print();
}

void TReportPreview::pageSetupClick() {
    QPageSetupDialog dialog(&printer_, this);
    // An accepted dialog has changed printer_, so the pages must be drawn again; after Cancel the
    // old ones still hold.
    if (dialog.exec() == QDialog::Accepted)
        preview_->updatePreview();
}

// Connected to previewChanged, so both numbers are read afresh when the page or the page count
// changes.
void TReportPreview::updatePageLabel() {
    pageLabel_->setText(
        tr("  Page %1 of %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

void TReportPreview::exportClick(const QString& filter, const char* suffix, Exporter exporter,
                                 bool openAfterwards) {
    QString path = QFileDialog::getSaveFileName(this, QString(), saveFolder_, filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    path = WithDefaultSuffix(path, QLatin1String(suffix));
    try {
        (this->*exporter)(path);
    } catch (const Error& error) { // the backup reads the store: StoreError too
        QMessageBox::warning(this, windowTitle(), error.message());
        return;
    }
    // Said where the user looks, so a saved file is found again.
    savedLabel_->setText(tr("Saved to %1").arg(QDir::toNativeSeparators(path)));
    if (openAfterwards)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace trv
