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
    if (!file.open(QIODevice::WriteOnly))
        return {};
    WriteConversationPdf(page, file);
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

// Where on its line a text starts, in characters; -1 when it is not there.
int ColumnOf(const QString& pages, const QString& text) {
    const qsizetype at = pages.indexOf(text);
    if (at < 0)
        return -1;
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
    QCOMPARE(pages.size(), 1);
    const QString& text = pages.front();
    QVERIFY2(text.contains("Conversation with Ann"), qPrintable(text));
    const QStringList order{
        "2024-03-01",      "Hello from Ann", "Reply from me",         "2024-03-02",
        "This one failed", "No date",        "A draft without a date"};
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = text.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + " after " + QString::number(at) + "\n" + text));
        at = found;
    }
    QVERIFY2(ColumnOf(text, "Hello from Ann") < 10, qPrintable(text));
    QVERIFY2(ColumnOf(text, "Ann (+447700900123)") < 10, qPrintable(text));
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
    for (int i = 0; i < 150; ++i)
        messages.push_back(Message(1 + i % 2, "2024-03-01 09:15:00",
                                   qPrintable(QStringLiteral("message%1 end").arg(i))));
    QStringList words;
    for (int i = 0; i < 1500; ++i)
        words << QStringLiteral("w%1").arg(i);
    messages.push_back(Message(1, "2024-03-02 08:00:00", qPrintable(words.join(' '))));
    const QStringList pages = PdfOf(PageOf(messages), home);
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    const QStringList printed =
        pages.join(' ').split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    QStringList found;
    for (const QString& word : printed)
        if (word.startsWith("message") || QRegularExpression("^w\\d+$").match(word).hasMatch())
            found << word;
    QStringList expected;
    for (int i = 0; i < 150; ++i)
        expected << QStringLiteral("message%1").arg(i);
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

QTEST_MAIN(TestConversationPdf)
#include "TestConversationPdf.moc"
