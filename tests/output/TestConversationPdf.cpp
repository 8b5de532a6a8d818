/*
 * Writes conversations to a PDF in a temporary home and judges the layout from the text that
 * pdftotext reads back. PdfOf() makes that round trip and ColumnOf() measures how far across its
 * line a text stands. The pdftotext program has to be installed, because PdfPages() otherwise
 * gives one placeholder page that fails the content checks.
 */
#include "ConversationFixture.h"
#include "PdfText.h"
#include "TempHome.h"
#include "output/ConversationPdf.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace trv;
using namespace outputtest;

namespace {

// The conversation's PDF as pdftotext lays out its pages.
QStringList PdfOf(const ConversationPage& page, const TempHome& home) {
    const QString path = home.file(QStringLiteral("conversation.pdf"));
    QFile file(path);
    // An empty list makes the callers' page count checks fail before they look at a page.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    WriteConversationPdf(page, file);
    // Closing flushes the buffered bytes, which the separate pdftotext process could otherwise
    // miss.
    file.close();
    return PdfPages(path);
}

// Where on its line a text starts, in characters; -1 when it is not there.
int ColumnOf(const QString& pages, const QString& text) {
    const qsizetype at = pages.indexOf(text);
    if (at < 0)
        return -1;
    // In "ab\n  Hi" the text "Hi" is at 5 and the line feed at 2, so the column is 5 - 2 - 1 = 2.
    // On the first line lastIndexOf() gives -1 and the column equals the position.
    return int(at - pages.lastIndexOf(QLatin1Char('\n'), at) - 1);
}

} // namespace

class TestConversationPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sidesDaysAndMarks();
    void longConversationsLoseNothingAtPageBreaks();
};

// The other person on the left, the user on the right, the day lines and
// the marks, as on the HTML page.
void TestConversationPdf::sidesDaysAndMarks() {
    TempHome home;
    const QStringList pages = PdfOf(PageOf({Message(1, "2024-03-01 09:15:00", "Hello from Ann"),
                                            Message(2, "2024-03-01 09:20:00", "Reply from me"),
                                            Message(5, "2024-03-02 10:00:00", "This one failed"),
                                            Message(3, "", "A draft without a date")}),
                                    home);
    // This has to come before front(), which needs a page to exist, and it makes that page the
    // whole text.
    QCOMPARE(pages.size(), 1);
    const QString& text = pages.front();
    QVERIFY2(text.contains("Conversation with Ann"), qPrintable(text));
    const QStringList order{
        "2024-03-01",      "Hello from Ann", "Reply from me",         "2024-03-02",
        "This one failed", "No date",        "A draft without a date"};
    // Each search starts where the last piece was found, so a piece printed too early is not found
    // and fails.
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = text.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + " after " + QString::number(at) + "\n" + text));
        at = found;
    }
    QVERIFY2(ColumnOf(text, "Hello from Ann") < 10, qPrintable(text));
    QVERIFY2(ColumnOf(text, "Ann (+447700900123)") < 10, qPrintable(text));
    // A missing text gives column -1, which also fails this check.
    for (const char* own : {"Reply from me", "This one failed", "A draft without a date"})
        QVERIFY2(ColumnOf(text, own) > 40, qPrintable(own + ("\n" + text)));
    QVERIFY(text.contains("Not sent"));
    QVERIFY(text.contains("Draft"));
    QVERIFY(text.contains("09:15"));
}

// Hundreds of bubbles and one longer than a page: every word is printed
// once, in order, over several pages.
void TestConversationPdf::longConversationsLoseNothingAtPageBreaks() {
    TempHome home;
    std::vector<MessageRow> messages;
    // The types alternate between 1 and 2, so bubbles on both sides meet the page breaks.
    for (int i = 0; i < 150; ++i)
        messages.push_back(Message(1 + i % 2, "2024-03-01 09:15:00",
                                   qPrintable(QStringLiteral("message%1 end").arg(i))));
    QStringList words;
    for (int i = 0; i < 1500; ++i)
        words << QStringLiteral("w%1").arg(i);
    messages.push_back(Message(1, "2024-03-02 08:00:00", qPrintable(words.join(' '))));
    const QStringList pages = PdfOf(PageOf(messages), home);
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    // Splitting at white space removes line wraps and page breaks, leaving the printed words in
    // order.
    const QStringList printed =
        pages.join(' ').split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    QStringList found;
    // Keeps the numbered words and drops headings, captions, times and "end". The digits in the
    // pattern keep out "with" from the heading.
    for (const QString& word : printed)
        if (word.startsWith("message") || QRegularExpression("^w\\d+$").match(word).hasMatch())
            found << word;
    QStringList expected;
    for (int i = 0; i < 150; ++i)
        expected << QStringLiteral("message%1").arg(i);
    // Comparing whole lists catches a word that is lost, printed twice or moved.
    expected << words;
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestConversationPdf)
#include "TestConversationPdf.moc"
