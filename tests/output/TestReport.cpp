#include "OutputFixture.h"
#include "PdfText.h"
#include "output/MessageReport.h"
#include "output/ReportPageExport.h"
#include "store/MessageRow.h"

#include <QRegularExpression>
#include <QTest>

using namespace trv;
using namespace trv::report;
using namespace outputtest;

namespace {

// Comparing words instead of raw text keeps a test independent of how the extracted text is spaced
// and broken into lines.
QStringList Words(const QString& text) {
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

QString Lines(int count) {
    QStringList lines;
    // The tests build the same text with the same three-digit padding to look for single lines, so
    // the two formats have to stay alike.
    for (int i = 1; i <= count; ++i)
        lines << QString("line %1 of the body").arg(i, 3, 10, QChar('0'));
    return lines.join('\n');
}

// Builds the report row by row without a store; the rows carry just the four fields set here.
MessageReport ReportOf(const std::vector<Sms>& messages) {
    MessageReport report;
    for (const Sms& sms : messages) {
        MessageRow row;
        row.address = sms.address;
        row.dateStr = sms.dateStr;
        row.body = sms.body;
        row.typeTag = sms.typeTag;
        report.addRow(row);
    }
    return report;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeLabel_data();
    void typeLabel();
    void pdfReadsBackInListOrder();
    void severalHundredMessagesFillSeveralPages();
    void everyPageNamesTheListAndItsNumber();
    void tabsKeepTheirRoom();
    void shortBodyKeepsTheDesignedBand();
    void longBodyGrowsItsBandOnly();
    void bandTallerThanAPageContinuesOnTheNext();
    void emptyListGivesOneEmptyPage();
    void pageCsvExport();
    void pageTextExport();
    void mmsAreMarkedWithTheirAttachments();
};

void TestReport::typeLabel_data() {
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("printed");
    QTest::newRow("1 is From:") << "1"
                                << "From:";
    // Spaces around a status label are ignored but letter case is not: "from" further down falls
    // to Number:.
    QTest::newRow("the status label From is From:") << " From "
                                                    << "From:";
    QTest::newRow("2 is To:") << "2"
                              << "To:";
    QTest::newRow("the status label To is To:") << "To"
                                                << "To:";
    QTest::newRow("3 is Number:") << "3"
                                  << "Number:";
    QTest::newRow("Queued is Number:") << "Queued"
                                       << "Number:";
    QTest::newRow("0 is Number:") << "0"
                                  << "Number:";
    QTest::newRow("none is Number:") << ""
                                     << "Number:";
    QTest::newRow("letter case counts") << "from"
                                        << "Number:";
}

void TestReport::typeLabel() {
    QFETCH(QString, received);
    QFETCH(QString, printed);
    QCOMPARE(ReportTypeLabel(received), printed);
}

void TestReport::pdfReadsBackInListOrder() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add({{"+4915100001", "2023-01-02 03:04:05", "First body", 1},
                                {"+4915100002", "2023-02-03 04:05:06", "Second body", 2},
                                {"+4915100003", "2023-03-04 05:06:07", "Third body", 5},
                                {"+4915100004", "2023-04-05 06:07:08", "Fourth body", {}}});
    std::vector<qsizetype> walk;
    const MessageReport report =
        MessageReport::Prepare(store.connection(), {ids[1], ids[0], ids[3], ids[2]},
                               [&walk](qsizetype position) { walk.push_back(position); });
    QCOMPARE(walk, (std::vector<qsizetype>{0, 1, 2, 3}));
    const QString pdf = home.file("report.pdf");
    report.writePdf(pdf);
    const QStringList pages = PdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(Words(pages[0]),
             Words("Messages "
                   "To: +4915100002 Date: 2023-02-03 04:05:06 Content: Second body "
                   "From: +4915100001 Date: 2023-01-02 03:04:05 Content: First body "
                   "Number: +4915100004 Date: 2023-04-05 06:07:08 Content: Fourth body "
                   "Number: +4915100003 Date: 2023-03-04 05:06:07 Content: Third body "
                   "Page 1 of 1"));
}

void TestReport::severalHundredMessagesFillSeveralPages() {
    TempHome home;
    std::vector<Sms> messages;
    for (int i = 0; i < 300; ++i)
        messages.push_back({QString("+49%1").arg(i), "2023-01-01 00:00:00",
                            QString("Message %1").arg(i), 1 + i % 2});
    const MessageReport report = ReportOf(messages);
    // 277 mm between the margins hold eleven 24 mm bands.
    QCOMPARE(report.pageCount(), 28);
    const QString pdf = home.file("many.pdf");
    report.writePdf(pdf);
    const QStringList pages = PdfPages(pdf);
    QCOMPARE(pages.size(), 28);
    int bands = 0;
    const QRegularExpression line("^\\s*(From:|To:|Date:|Content:)\\s+\\S");
    for (int index = 0; index < pages.size(); ++index) {
        QStringList lines;
        for (const QString& text : pages[index].split('\n', Qt::SkipEmptyParts))
            if (!text.trimmed().isEmpty())
                lines << text.trimmed();
        // The title above the bands, the page's number below them, and
        // every other line belongs to a band.
        QCOMPARE(lines.takeFirst(), QString("Messages"));
        QCOMPARE(lines.takeLast(), QString("Page %1 of 28").arg(index + 1));
        for (const QString& text : lines) {
            QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
            bands += text.contains("Content:");
        }
    }
    QCOMPARE(bands, 300);
    QVERIFY(pages[0].contains("Message 0") && pages[27].contains("Message 299"));
}

void TestReport::shortBodyKeepsTheDesignedBand() {
    const MessageReport report = ReportOf({{"a", "d", "short", 1}, {"b", "d", "", 2}});
    for (size_t band = 0; band < 2; ++band) {
        QCOMPARE(report.band(band).height(), BAND_HEIGHT);
        // The body box reaches from its top down to the band's bottom even when the body is empty;
        // the address box keeps its designed height.
        QCOMPARE(report.band(band).boxHeight(Body), BAND_HEIGHT - BOXES[Body].top);
        QCOMPARE(report.band(band).boxHeight(Address), BOXES[Address].height);
    }
    QCOMPARE(report.page(0)[1].y, BAND_HEIGHT);
}

void TestReport::longBodyGrowsItsBandOnly() {
    TempHome home;
    const MessageReport report =
        ReportOf({{"a", "d", "one", 1}, {"b", "d", Lines(60), 2}, {"c", "d", "three", 1}});
    const ReportBand& grown = report.band(1);
    QVERIFY(grown.height() > 2 * BAND_HEIGHT);
    // Biger() must give the height back unchanged, so the stored height is a value that Biger()
    // itself yields.
    QCOMPARE(grown.height(), double(Biger(grown.height())));
    for (int box = 0; box < BOX_COUNT; ++box) { // every box reaches the band's bottom
        // A box may pass the band's bottom by less than 1 mm but must not end above it.
        const double bottom = BOXES[box].top + grown.boxHeight(Box(box));
        QVERIFY(bottom >= grown.height() && bottom < grown.height() + 1);
    }
    QCOMPARE(report.band(2).height(), BAND_HEIGHT);

    // Each band is placed right under the one before, wherever it fits.
    const auto& first = report.page(0);
    // The grown band still fits below the first, so it takes at most 253 of the 277 mm. It takes
    // more than 229, because less than 24 mm is left and the third band has to open the second
    // page at y 0.
    QCOMPARE(report.pageCount(), 2);
    QCOMPARE(first.size(), size_t(2));
    QCOMPARE(first[1].y, BAND_HEIGHT);
    QCOMPARE(report.page(1)[0].band, size_t(2));
    QCOMPARE(report.page(1)[0].y, 0.0);

    const QString pdf = home.file("long.pdf");
    report.writePdf(pdf);
    const QString text = PdfPages(pdf).join('\n');
    for (int i = 1; i <= 60; ++i)
        QVERIFY2(text.contains(QString("line %1 of the body").arg(i, 3, 10, QChar('0'))),
                 qPrintable(QString("line %1 is missing").arg(i)));
}

void TestReport::bandTallerThanAPageContinuesOnTheNext() {
    TempHome home;
    const MessageReport report = ReportOf({{"a", "d", "one", 1}, {"b", "d", Lines(160), 2}});
    // The tall band starts on a page of its own and runs over two more.
    QVERIFY(report.band(1).height() > 2 * PAGE_BODY_HEIGHT);
    // A height between 554 and 811 mm needs three pages; with the page of the short first band
    // that makes four.
    QVERIFY(report.band(1).height() < 3 * PAGE_BODY_HEIGHT - 20);
    QCOMPARE(report.pageCount(), 4);
    const QString pdf = home.file("tall.pdf");
    report.writePdf(pdf);
    const QStringList pages = PdfPages(pdf);
    QCOMPARE(pages.size(), 4);
    const QString all = pages.join('\n');
    for (int i = 1; i <= 160; ++i) {
        const QString line = QString("line %1 of the body").arg(i, 3, 10, QChar('0'));
        QCOMPARE(all.count(line), 1); // printed once: no line cut or repeated at a break
    }
    // The Content: label is printed where the band starts, not again on the page after.
    QVERIFY(pages[1].contains("Content:") && !pages[2].contains("Content:"));
}

void TestReport::emptyListGivesOneEmptyPage() {
    TempHome home;
    SmsStore store(home);
    const MessageReport report = MessageReport::Prepare(store.connection(), {});
    QCOMPARE(report.pageCount(), 1);
    const QString pdf = home.file("empty.pdf");
    report.writePdf(pdf);
    const QStringList pages = PdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(Words(pages[0]), Words("Messages Page 1 of 1"));
}

// What was listed stands after the title on every page, and each page says
// which of how many it is.
void TestReport::everyPageNamesTheListAndItsNumber() {
    TempHome home;
    std::vector<Sms> messages;
    for (int i = 0; i < 25; ++i)
        messages.push_back({"+4915100001", "2024-03-01 09:00:00", QString("Message %1").arg(i), 1});
    MessageReport report = ReportOf(messages);
    report.setHeading(QStringLiteral("Inbox, from 01/03/2024 on"));
    QCOMPARE(report.pageCount(), 3);
    const QString pdf = home.file("heading.pdf");
    report.writePdf(pdf);
    const QStringList pages = PdfPages(pdf);
    QCOMPARE(pages.size(), 3);
    for (int index = 0; index < 3; ++index) {
        const QStringList lines = pages[index].trimmed().split('\n');
        QCOMPARE(lines.first().trimmed(), QString("Messages \u2014 Inbox, from 01/03/2024 on"));
        QCOMPARE(lines.last().trimmed(), QString("Page %1 of 3").arg(index + 1));
    }
}

// A tab in a message keeps a tab's width on paper instead of joining the
// words around it.
void TestReport::tabsKeepTheirRoom() {
    TempHome home;
    const MessageReport report = ReportOf({{"a", "d", "1\tTea\n22\tCake", 1}});
    const QString pdf = home.file("tabs.pdf");
    report.writePdf(pdf);
    const QString text = PdfPages(pdf).join('\n');
    QVERIFY2(QRegularExpression("1 {3,}Tea").match(text).hasMatch(), qPrintable(text));
    QVERIFY2(QRegularExpression("22 {2,}Cake").match(text).hasMatch(), qPrintable(text));
}

void TestReport::pageCsvExport() {
    const MessageReport report = ReportOf(
        {{"+49", "2023-01-02 03:04:05", "Hi; \"you\"\r\nsecond\tline", 1}, {"x", "d", "", 7}});
    // The semicolon and the quotes force quoting, with inner quotes doubled. The line break and
    // the tab are dropped without a space in their place, which joins the words around them. An
    // empty body leaves the line ending at the separator.
    QCOMPARE(ReportPageCsv(report), QByteArray("From:;+49\r\nDate:;2023-01-02 03:04:05\r\n"
                                               "Content:;\"Hi; \"\"you\"\"secondline\"\r\n"
                                               "Number:;x\r\nDate:;d\r\nContent:;\r\n"));
}

void TestReport::pageTextExport() {
    const MessageReport report =
        ReportOf({{"+49", "2023-01-02", "one\n\ntwo", 2}, {"", "d", "three", 3}});
    // Labels are right-aligned to the eight characters of Content:, so values start in column ten.
    // The second body line is indented by nine spaces to match, the empty line between is dropped,
    // and an empty address still leaves the space after its label.
    QCOMPARE(ReportPageText(report), QByteArray("     To: +49\r\n"
                                                "   Date: 2023-01-02\r\n"
                                                "Content: one\r\n"
                                                "         two\r\n"
                                                " Number: \r\n"
                                                "   Date: d\r\n"
                                                "Content: three\r\n"));
}

// An MMS's band says so and counts its attachments (its text and layout
// parts are no attachments); an SMS's band has no mark.
void TestReport::mmsAreMarkedWithTheirAttachments() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add({{"+4915100001", "2023-01-02 03:04:05", "A plain SMS", 1},
                                {"+4915100002", "2023-02-03 04:05:06", "Two files", 1},
                                {"+4915100003", "2023-03-04 05:06:07", "Text only", 2},
                                {"+4915100004", "2023-04-05 06:07:08", "One file", 2}});
    MmsPart layout = PartOf("application/smil", "smil.xml");
    layout.seq = -1;
    store.addMms(ids[1], {{layout, "<smil/>"},
                          {PartOf("text/plain", "text.txt"), "Two files"},
                          {PartOf("image/jpeg", "a.jpg"), "jpeg bytes"},
                          {PartOf("video/mp4", "b.mp4"), "video bytes"}});
    store.addMms(ids[2], {{layout, "<smil/>"}, {PartOf("text/plain", "text.txt"), "Text only"}});
    store.addMms(ids[3], {{PartOf("image/png", "c.png"), "png bytes"}});
    const MessageReport report = MessageReport::Prepare(store.connection(), ids);
    QCOMPARE(report.band(0).text(Mark), QString());
    QCOMPARE(report.band(1).text(Mark), QStringLiteral("MMS, 2 attachments"));
    QCOMPARE(report.band(2).text(Mark), QStringLiteral("MMS"));
    QCOMPARE(report.band(3).text(Mark), QStringLiteral("MMS, 1 attachment"));
    const QString pdf = home.file("report.pdf");
    report.writePdf(pdf);
    const QString printed = Words(PdfPages(pdf).join(' ')).join(' ');
    QVERIFY2(printed.contains("From: +4915100002 MMS, 2 attachments Date: 2023-02-03"),
             qPrintable(printed));
    QVERIFY2(printed.contains("To: +4915100003 MMS Date:"), qPrintable(printed));
    QVERIFY2(printed.contains("From: +4915100001 Date:"), qPrintable(printed));
}

QTEST_MAIN(TestReport)
#include "TestReport.moc"
