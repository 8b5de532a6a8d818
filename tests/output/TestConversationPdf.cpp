#include "ConversationFixture.h"
#include "PdfText.h"
#include "TempHome.h"
#include "output/ConversationPdf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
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

// The pixels of a strong colour: the page's received bubbles, their text
// and the day lines are all grey, so only a colour emoji paints these.
int ColouredPixels(const QImage& page) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            count += colour.hsvSaturation() > 120 && colour.value() > 80;
        }
    return count;
}

// The bounding box of the pixels of the test pictures' green.
QRect GreenBox(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            if (colour.green() > 140 && colour.red() < 80 && colour.blue() < 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QByteArray GreenPng(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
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
    void lineBreaksStayInsideABubble();
    void emojiArePrinted();
    void picturesFitTheBubble_data();
    void picturesFitTheBubble();
    void otherAttachmentsAreNamed();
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

// Each line end a message holds (LF, CR LF, CR) starts a line of its own in
// the bubble, rather than running into the next line's first word.
void TestConversationPdf::lineBreaksStayInsideABubble() {
    TempHome home;
    const QStringList pages = PdfOf(
        PageOf({Message(1, "2024-03-01 09:15:00", "Line one\nLine two\r\nLine three\rLine four")}),
        home);
    QCOMPARE(pages.size(), 1);
    QStringList found;
    for (const QString& line : pages.front().split(QLatin1Char('\n')))
        if (line.contains("Line"))
            found << line.trimmed();
    QCOMPARE(found, (QStringList{"Line one", "Line two", "Line three", "Line four"}));
}

// A family sequence and a flag come out in colour: drawn from the emoji
// font, not dropped because the text font lacks them.
void TestConversationPdf::emojiArePrinted() {
    TempHome home;
    const QString path = home.file(QStringLiteral("emoji.pdf"));
    for (const bool withEmoji : {false, true}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString body = withEmoji ? QStringLiteral("Family \U0001F468\u200D\U0001F469\u200D"
                                                        "\U0001F467 flag \U0001F1E9\U0001F1EA")
                                       : QStringLiteral("Family flag");
        WriteConversationPdf(PageOf({Message(1, "2024-03-01 09:15:00", body.toUtf8().constData())}),
                             file);
        file.close();
        const QImage page = PdfFirstPage(path);
        QVERIFY(!page.isNull());
        const int coloured = ColouredPixels(page);
        if (withEmoji)
            QVERIFY2(coloured > 40, qPrintable(QString::number(coloured)));
        else
            QCOMPARE(coloured, 0);
    }
}

void TestConversationPdf::picturesFitTheBubble_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("small, kept at its size") << QSize(240, 160);
    QTest::newRow("wider than a bubble") << QSize(4000, 1000);
    QTest::newRow("taller than a page") << QSize(300, 6000);
}

// A picture prints in its bubble with its aspect kept, no wider than the
// bubble and no taller than the page, its bytes read once.
void TestConversationPdf::picturesFitTheBubble() {
    QFETCH(QSize, size);
    TempHome home;
    auto parts = std::make_shared<FakeParts>();
    parts->add(7, QStringLiteral("image/png"), QStringLiteral("green.png"), GreenPng(size));
    ConversationPage page = PageOf({MessageWithId(7, 1, "Look at this")});
    GiveParts(page, parts);
    const QString path = home.file(QStringLiteral("pictures.pdf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        WriteConversationPdf(page, file);
    }
    QCOMPARE(parts->reads, 1);
    // A picture taller than what is left of the first page starts the next.
    QRect box;
    for (int number = 1; number <= 2 && box.isEmpty(); ++number) {
        const QImage shown = PdfPageImage(path, number, 72);
        QVERIFY(!shown.isNull());
        box = GreenBox(shown);
    }
    QVERIFY2(!box.isEmpty(), "the picture is not printed");
    // At 72 dpi a point is a pixel: A4 is 595 wide, its margins 42.5 each.
    const double contentWidth = 595 - 2 * 42.5;
    const double contentHeight = 842 - 2 * 42.5;
    QVERIFY2(box.width() <= 0.75 * contentWidth + 1, qPrintable(QString::number(box.width())));
    QVERIFY2(box.height() <= contentHeight, qPrintable(QString::number(box.height())));
    QVERIFY2(box.left() >= 40 && box.right() <= 595 - 40, qPrintable(QString::number(box.left())));
    const double aspect = double(box.width()) / box.height();
    const double expected = double(size.width()) / size.height();
    QVERIFY2(qAbs(aspect - expected) / expected < 0.06,
             qPrintable(QStringLiteral("%1 for %2").arg(aspect).arg(expected)));
    if (size.width() < 0.75 * contentWidth * 300 / 72 && size.height() < contentHeight * 300 / 72)
        QVERIFY2(qAbs(box.width() - size.width() * 72 / 300.0) <= 2,
                 qPrintable(QString::number(box.width())));
    // The text stays with its picture.
    QVERIFY(PdfPages(path).join(' ').contains("Look at this"));
}

// An attachment that is no picture (an SVG among them) prints as its name
// and size, never as its content.
void TestConversationPdf::otherAttachmentsAreNamed() {
    TempHome home;
    auto parts = std::make_shared<FakeParts>();
    parts->add(7, QStringLiteral("image/svg+xml"), QStringLiteral("drawing.svg"),
               QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"9\" "
                          "height=\"9\" fill=\"#00c800\"/></svg>"));
    parts->add(7, QStringLiteral("video/mp4"), QStringLiteral("clip.mp4"), QByteArray(2048, 'v'));
    ConversationPage page = PageOf({MessageWithId(7, 1, "Two files")});
    GiveParts(page, parts);
    const QStringList pages = PdfOf(page, home);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages.front().contains("drawing.svg ("), qPrintable(pages.front()));
    QVERIFY2(pages.front().contains("clip.mp4 ("), qPrintable(pages.front()));
    QVERIFY(GreenBox(PdfFirstPage(home.file(QStringLiteral("conversation.pdf")))).isEmpty());
}

QTEST_MAIN(TestConversationPdf)
#include "TestConversationPdf.moc"
