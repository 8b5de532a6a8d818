#pragma once

#include "output/MessageReport.h"

#include <QDialog>
#include <QPrinter>
#include <functional>
#include <memory>

class QLabel;
class QPrintPreviewWidget;

namespace Ui {
class TReportPreview;
}

namespace trv {

// The preview of a prepared report: print (the system's print dialog, the
// default printer preselected), page setup, page navigation, zoom, and the
// exports to PDF, CSV and plain text. Opens at 100 %.
class TReportPreview : public QDialog {
    Q_OBJECT
public:
    // saveFolder: where the export dialogs open (the program's output folder).
    explicit TReportPreview(MessageReport report, QWidget* parent = nullptr,
                            QString saveFolder = {});
    ~TReportPreview() override;

    int pageCount() const;
    int currentPage() const;
    double zoomFactor() const;

    // The exports behind the toolbar, without their file dialogs. Each
    // replaces an existing file without asking; raises OutputError.
    void exportPdf(const QString& path) const;
    void exportCsv(const QString& path) const;
    void exportText(const QString& path) const;
    // The messages themselves as an <smses> XML backup, through the writer
    // the caller hands over (the report holds only the printed text); the
    // toolbar offers it once one is set.
    using SmsesWriter = std::function<void(const QString& path)>;
    void setSmsesWriter(SmsesWriter writer);
    void exportSmses(const QString& path) const;

private Q_SLOTS:
    void paintReport(QPrinter* printer);
    void printClick();
    void pageSetupClick();
    void updatePageLabel();

private:
    void connectActions();
    using Exporter = void (TReportPreview::*)(const QString&) const;
    void exportClick(const QString& filter, const char* suffix, Exporter exporter,
                     bool openAfterwards);

    std::unique_ptr<Ui::TReportPreview> ui_;
    MessageReport report_;
    QString saveFolder_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr; // child widget
    QLabel* pageLabel_ = nullptr;            // child widget
    QLabel* savedLabel_ = nullptr;           // child widget: where the last export went
    SmsesWriter smsesWriter_;
};

} // namespace trv
