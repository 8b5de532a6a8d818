/*
 * Renders small conversations to one HTML string in memory and checks that string. Page() passes
 * rows through PageOf() and ConversationHtml(). One test sends markup through a body and a name,
 * the other reads sides, day lines, marks and captions back out of the page.
 */
#include "ConversationFixture.h"
#include "output/ConversationHtml.h"

#include <QRegularExpression>
#include <QTest>

using namespace trv;
using namespace outputtest;

namespace {

QString Page(std::vector<MessageRow> messages, const QString& person = QStringLiteral("Ann")) {
    return QString::fromUtf8(ConversationHtml(PageOf(std::move(messages), person)));
}

} // namespace

class TestConversationHtml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storeTextStaysText_data();
    void storeTextStaysText();
    void sidesDaysAndMarks();
};

void TestConversationHtml::storeTextStaysText_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("a script in a body") << "<script>alert(1)</script>"
                                        << "Ann"
                                        << "&lt;script&gt;alert(1)&lt;/script&gt;";
    QTest::newRow("an ampersand and quotes") << "Tom & \"Jerry\""
                                             << "Ann"
                                             << "Tom &amp; &quot;Jerry&quot;";
    // The expected text includes the heading's own words, so this row passes when the name is
    // escaped in the heading itself.
    QTest::newRow("markup in a name") << "hi"
                                      << "<b>Eve</b>"
                                      << "Conversation with &lt;b&gt;Eve&lt;/b&gt;";
}

void TestConversationHtml::storeTextStaysText() {
    QFETCH(QString, body);
    QFETCH(QString, person);
    QFETCH(QString, escaped);
    // The pointer from constData() lives until the end of this statement, which is long enough
    // because Message() converts the bytes to a QString.
    const QString html =
        Page({Message(1, "2023-11-14 22:13:20", body.toUtf8().constData())}, person);
    QVERIFY2(html.contains(escaped), qPrintable(html));
    // These two checks also bind the page's own markup: a bare script or b tag in the template
    // would fail each row.
    QVERIFY(!html.contains(QLatin1String("<script>")));
    QVERIFY(!html.contains(QLatin1String("<b>")));
}

// Received on the left, the user's own on the right, failed marked, a line
// for each new day, the time in each bubble; UTF-8 text kept as it is.
void TestConversationHtml::sidesDaysAndMarks() {
    const QString html = Page({
        Message(1, "2023-11-14 22:13:20", "Hello"), Message(2, "2023-11-14 22:14:20", "Hi back"),
        Message(5, "2023-11-15 08:00:00", "did not go"),                         // the next day
        Message(1, "2023-11-15 08:01:00", "مرحبا 🎉"), Message(4, "", "waiting"), // undated
    });
    // Captures the class list and the text up to the next tag. A failed message carries both
    // classes, so its first capture is "msg sent failed".
    const QRegularExpression bubble(
        QStringLiteral("<div class=\"(msg [a-z ]+)\"><div class=\"bubble\" dir=\"auto\">([^<]*)"));
    QStringList sides;
    for (auto it = bubble.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        sides << match.captured(1) + QLatin1Char('|') + match.captured(2);
    }
    QCOMPARE(sides,
             (QStringList{"msg received|Hello", "msg sent|Hi back", "msg sent failed|did not go",
                          QString::fromUtf8("msg received|مرحبا 🎉"), "msg sent|waiting"}));
    // Five messages give three day lines, since the two of 2023-11-15 share one and the two
    // without a usable neighbour date do not add more than "No date". The count catches a repeated
    // line, which contains() would miss.
    QCOMPARE(html.count(QLatin1String("<div class=\"day\">")), 3);
    QVERIFY(html.contains(QLatin1String("<div class=\"day\">2023-11-14</div>")));
    QVERIFY(html.contains(QLatin1String("<div class=\"day\">2023-11-15</div>")));
    QVERIFY(html.contains(QLatin1String("<div class=\"day\">No date</div>")));
    // The caption comes from the function set in PageOf(), and 22:13:20 is shown without its
    // seconds.
    QVERIFY(html.contains(QString::fromUtf8("Ann (+447700900123) · 22:13")));
    QVERIFY(html.contains(QLatin1String("<span class=\"mark\">Not sent</span>")));
    QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\">")));
}

QTEST_GUILESS_MAIN(TestConversationHtml)
#include "TestConversationHtml.moc"
