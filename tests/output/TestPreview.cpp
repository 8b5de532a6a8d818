#include "OutputFixture.h"
#include "PdfText.h"
#include "output/ExportFile.h"
#include "output/ExportForms.h"
#include "output/OutputError.h"
#include "output/ReportPageExport.h"
#include "ui/report/OutputCommands.h"
#include "ui/report/TReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace trv;
using namespace outputtest;

namespace {

// The semicolon in the body makes the semicolon-separated page CSV quote it, and the type tags run
// 1, 2, 3, 1 and so on.
std::vector<Sms> Messages(int count) {
    std::vector<Sms> messages;
    for (int i = 0; i < count; ++i)
        messages.push_back({QString("+49%1").arg(i), "2023-01-01 00:00:00",
                            QString("Message; %1").arg(i), 1 + i % 3});
    return messages;
}

// Runs check on the modal dialog of type T as soon as it shows, then closes it.
template <typename T, typename Check> void WhenModal(Check check) {
    // A zero timer fires once an event loop runs, here the one the modal dialog starts. The check
    // has to end the dialog itself with reject() or accept(), or the call that opened it does not
    // return.
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        check(dialog);
    });
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogNameFilters();
    void previewPagesZoomAndNavigation();
    void previewExportsWriteThePages();
    void previewSaysWhereThePdfWent();
    void closedListDoesNothing();
    void printButtonShowsTheReportMaximised();
    void exportButtonWritesTheChosenForm();
    void exportOffersTheSpreadsheetAndThePdf_data();
    void exportOffersTheSpreadsheetAndThePdf();
};

void TestPreview::dialogNameFilters() {
    QCOMPARE(DialogNameFilters("CSV File|*.csv|Text File|*.txt"),
             QStringList({"CSV File (*.csv)", "Text File (*.txt)"}));
}

void TestPreview::previewPagesZoomAndNavigation() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add(Messages(30));
    TReportPreview preview(MessageReport::Prepare(store.connection(), ids));
    // 30 messages at eleven a page fill pages of 11, 11 and 8.
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(preview.zoomFactor(), 1.0);
    preview.findChild<QAction*>("actNextPage")->trigger();
    QCOMPARE(preview.currentPage(), 2);
    preview.findChild<QAction*>("actLastPage")->trigger();
    QCOMPARE(preview.currentPage(), 3);
    preview.findChild<QAction*>("actZoomIn")->trigger();
    QVERIFY(preview.zoomFactor() > 1.0);
}

void TestPreview::previewExportsWriteThePages() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add(Messages(20));
    MessageReport report = MessageReport::Prepare(store.connection(), ids);
    // Both expected texts are taken before the report is moved into the preview; afterwards report
    // must not be read.
    const QByteArray csv = ReportPageCsv(report);
    const QByteArray text = ReportPageText(report);
    TReportPreview preview(std::move(report));
    const QString csvPath = home.file("pages.csv");
    // An existing file has to be replaced whole, not appended to.
    WriteFile(csvPath, "old");
    preview.exportCsv(csvPath);
    QCOMPARE(ReadAll(csvPath), csv);
    QVERIFY(
        csv.startsWith("From:;+490\r\nDate:;2023-01-01 00:00:00\r\nContent:;\"Message; 0\"\r\n"));
    preview.exportText(home.file("pages.txt"));
    QCOMPARE(ReadAll(home.file("pages.txt")), text);
    preview.exportPdf(home.file("pages.pdf"));
    QVERIFY(ReadAll(home.file("pages.pdf")).startsWith("%PDF"));

    // The <smses> backup comes from the messages, once a writer is set.
    QAction* smses = preview.findChild<QAction*>("actExportSmses");
    QVERIFY(!smses->isVisible());
    QVERIFY_THROWS_EXCEPTION(OutputError, preview.exportSmses(home.file("b.xml")));
    // The lambda refers to store and ids, which are declared before the preview and so outlive it.
    preview.setSmsesWriter([&](const QString& path) {
        ExportToFile(store.connection(), ids, path, int(ExportKind::Smses));
    });
    QVERIFY(smses->isVisible());
    preview.exportSmses(home.file("b.xml"));
    const QByteArray xml = ReadAll(home.file("b.xml"));
    QVERIFY(xml.contains("<smses count=\"20\">"));
    QVERIFY(xml.contains("body=\"Message; 0\""));
}

// After the preview's PDF button has written a file, the preview says where.
void TestPreview::previewSaysWhereThePdfWent() {
    TempHome home;
    SmsStore store(home);
    TReportPreview preview(MessageReport::Prepare(store.connection(), store.add(Messages(2))));
    auto* saved = preview.findChild<QLabel*>("savedLabel");
    QVERIFY(saved && saved->text().isEmpty());
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(home.file("saved"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    preview.findChild<QAction*>("actExportPdf")->trigger();
    QVERIFY(ReadAll(home.file("saved.pdf")).startsWith("%PDF"));
    QCOMPARE(saved->text(), "Saved to " + QDir::toNativeSeparators(home.file("saved.pdf")));
}

void TestPreview::closedListDoesNothing() {
    bool walked = false;
    OutputList closed;
    closed.moveCurrentRow = [&walked](qsizetype) { walked = true; };
    // Any dialog would block here; none may open.
    exportList(nullptr, closed);
    printList(nullptr, closed);
    QVERIFY(!walked);
}

void TestPreview::printButtonShowsTheReportMaximised() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add(Messages(25));
    std::vector<qsizetype> walk;
    const OutputList list{
        &store.connection(), ids, [&walk](qsizetype position) { walk.push_back(position); }, {}};
    int pages = 0;
    bool maximised = false;
    WhenModal<TReportPreview>([&](TReportPreview* preview) {
        pages = preview->pageCount();
        maximised = preview->windowState() & Qt::WindowMaximized;
        preview->reject();
    });
    printList(nullptr, list);
    QCOMPARE(pages, 3);
    QVERIFY(maximised);
    QCOMPARE(walk, std::vector<qsizetype>{24}); // left on the final row
}

void TestPreview::exportButtonWritesTheChosenForm() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add({{"a", "d", "A", 1}});
    const OutputList list{&store.connection(), ids, {}, {}};
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        QCOMPARE(dialog->selectedNameFilter(), QString("CSV File (*.csv)"));
        dialog->selectNameFilter("Text File (*.txt)");
        dialog->selectFile(home.file("chosen.csv"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    exportList(nullptr, list);
    QCOMPARE(ReadAll(home.file("chosen.txt")), QByteArray("From:a\r\nDate:d\r\nContent:A\r\n\r\n"));
}

void TestPreview::exportOffersTheSpreadsheetAndThePdf_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("the spreadsheet's CSV") << "Spreadsheet (CSV with header) (*.csv)"
                                           << "chosen.csv"
                                           << QByteArray("\xEF\xBB\xBF"
                                                         "Date,Direction");
    QTest::newRow("the printed report") << "PDF (*.pdf)"
                                        << "chosen.pdf" << QByteArray("%PDF");
}

// The Export dialog offers the spreadsheet's CSV and the printed report as
// PDF after the old forms; the PDF's pages are headed with what was listed.
void TestPreview::exportOffersTheSpreadsheetAndThePdf() {
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, starts);
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add({{"+4915112345", "2023-01-02 03:04:05", "Hello", 1}});
    const OutputList list{&store.connection(), ids, {}, QStringLiteral("Inbox")};
    QStringList offered;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        offered = dialog->nameFilters();
        dialog->selectNameFilter(filter);
        dialog->selectFile(home.file("chosen"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(exportList(nullptr, list), home.file(written));
    QCOMPARE(offered, (QStringList{"CSV File (*.csv)", "Text File (*.txt)",
                                   "SMS Backup XML (<smses>) (*.xml)",
                                   "Spreadsheet (CSV with header) (*.csv)", "PDF (*.pdf)"}));
    QVERIFY(ReadAll(home.file(written)).startsWith(starts));
    if (written.endsWith(".pdf"))
        QVERIFY2(PdfPages(home.file(written)).value(0).contains("Messages \u2014 Inbox"),
                 qPrintable(PdfPages(home.file(written)).value(0)));
}

QTEST_MAIN(TestPreview)
#include "TestPreview.moc"
