#include "ConversationFixture.h"
#include "TempHome.h"
#include "output/ConversationHtml.h"
#include "output/OutputError.h"
#include "output/PageFolder.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace trv;
using namespace outputtest;

namespace {

QString Page(std::vector<MessageRow> messages, const QString& person = QStringLiteral("Ann")) {
    return QString::fromUtf8(ConversationHtml(PageOf(std::move(messages), person)));
}

const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x07') + "IEND";
const QByteArray kJpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(200, '\x11');

// A page with one received MMS (RecID 7) that has these attachments.
ConversationPage MmsPage(const std::shared_ptr<FakeParts>& parts) {
    ConversationPage page = PageOf({MessageWithId(7, 1, "Look")});
    GiveParts(page, parts);
    return page;
}

QString PageText(const ConversationPage& page, PageFolder* folder = nullptr) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteConversationHtml(page, buffer, folder);
    return QString::fromUtf8(bytes);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestConversationHtml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storeTextStaysText_data();
    void storeTextStaysText();
    void sidesDaysAndMarks();
    void attachmentsInThePage_data();
    void attachmentsInThePage();
    void attachmentsInAFolderBesideThePage();
    void aFailedPageTakesItsFilesBack();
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

void TestConversationHtml::attachmentsInThePage_data() {
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("dataType"); // the picture's data URL type; empty: a chip
    QTest::newRow("a PNG") << "image/png" << kPng << "image/png";
    // The bytes say what a picture is, never the content type.
    QTest::newRow("a JPEG said to be a PNG") << "image/png" << kJpeg << "image/jpeg";
    QTest::newRow("a content type with parameters")
        << "IMAGE/JPEG; name=a" << kJpeg << "image/jpeg";
    QTest::newRow("an SVG, which can run scripts")
        << "image/svg+xml" << QByteArray("<svg onload=\"alert(1)\"></svg>") << "";
    QTest::newRow("markup said to be a picture")
        << "image/png" << QByteArray("<script>alert(1)</script>") << "";
    QTest::newRow("an HTML part") << "text/html" << QByteArray("<script>alert(1)</script>") << "";
    QTest::newRow("a video") << "video/mp4" << QByteArray(5000, 'v') << "";
}

// A picture is in the page as a data URL of its very bytes; anything else
// is a chip with its name and size, its content never in the page.
void TestConversationHtml::attachmentsInThePage() {
    QFETCH(QString, contentType);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, dataType);
    auto parts = std::make_shared<FakeParts>();
    parts->add(7, contentType, QStringLiteral("a<b>.bin"), bytes);
    const QString html = PageText(MmsPage(parts));
    QVERIFY(html.contains(QLatin1String("Look")));
    QVERIFY(!html.contains(QLatin1String("<script")));
    QVERIFY(!html.contains(QLatin1String("<svg")));
    QVERIFY(!html.contains(QLatin1String("<b>")));
    const QRegularExpressionMatch picture =
        QRegularExpression(QStringLiteral("<img class=\"picture\" alt=\"a&lt;b&gt;.bin\" "
                                          "src=\"data:([a-z/]+);base64,([A-Za-z0-9+/=]*)\">"))
            .match(html);
    if (dataType.isEmpty()) {
        QVERIFY2(!picture.hasMatch() && !html.contains(QLatin1String("data:")), qPrintable(html));
        const QString chip = QStringLiteral("<span class=\"chip\">a&lt;b&gt;.bin (%1)</span>")
                                 .arg(QLocale().formattedDataSize(bytes.size()).toHtmlEscaped());
        QVERIFY2(html.contains(chip), qPrintable(html));
    } else {
        QVERIFY2(picture.hasMatch(), qPrintable(html));
        QCOMPARE(picture.captured(1), dataType);
        QCOMPARE(QByteArray::fromBase64(picture.captured(2).toLatin1()), bytes);
        QVERIFY(!html.contains(QLatin1String("class=\"chip\"")));
    }
}

// In the folder form every attachment is a file of its own beside the page
// with the part's bytes, a picture shown from it and the rest linked; a
// hostile name stays inside the folder, nothing is written over, and a
// part that a browser would run is kept but not linked.
void TestConversationHtml::attachmentsInAFolderBesideThePage() {
    TempHome home;
    auto parts = std::make_shared<FakeParts>();
    parts->add(7, QStringLiteral("image/png"), QStringLiteral("cat.png"), kPng);
    parts->add(7, QStringLiteral("application/pdf"), QStringLiteral("../../notes.pdf"),
               QByteArray("%PDF-1.4 notes"));
    parts->add(7, QStringLiteral("text/html"), QStringLiteral("page.html"),
               QByteArray("<script>alert(1)</script>"));
    MmsPart missing;
    missing.partId = 99;
    missing.fileName = QStringLiteral("lost.jpg");
    missing.contentType = QStringLiteral("image/jpeg");
    missing.unreadable = true;
    parts->byMessage[7].push_back(missing);
    const QString page = home.file(QStringLiteral("chat.html"));
    const QDir folder(home.file(QStringLiteral("chat_files")));
    QVERIFY(QDir().mkpath(folder.path()));
    const QByteArray earlier("an earlier export's picture");
    {
        QFile taken(folder.filePath(QStringLiteral("cat.png")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write(earlier);
    }

    PageFolder files(page);
    const QString html = PageText(MmsPage(parts), &files);
    QVERIFY2(html.contains(QLatin1String("<img class=\"picture\" "
                                         "src=\"chat_files/cat%20%282%29.png\" alt=\"cat.png\">")),
             qPrintable(html));
    QCOMPARE(FileBytes(folder.filePath(QStringLiteral("cat (2).png"))), kPng);
    QCOMPARE(FileBytes(folder.filePath(QStringLiteral("cat.png"))), earlier);
    const QRegularExpressionMatch notes =
        QRegularExpression(QStringLiteral("<a class=\"chip\" href=\"chat_files/([^\"/]+)\">"
                                          "([^<]*notes.pdf) \\("))
            .match(html);
    QVERIFY2(notes.hasMatch(), qPrintable(html));
    QCOMPARE(FileBytes(folder.filePath(QUrl::fromPercentEncoding(notes.captured(1).toLatin1()))),
             QByteArray("%PDF-1.4 notes"));
    QVERIFY2(html.contains(QLatin1String("<span class=\"chip\">page.html (")), qPrintable(html));
    QCOMPARE(FileBytes(folder.filePath(QStringLiteral("page.html"))),
             QByteArray("<script>alert(1)</script>"));
    QVERIFY(html.contains(QLatin1String("<span class=\"chip\">lost.jpg (could not be read)")));
    QVERIFY(!html.contains(QLatin1String("<script")));

    // Nothing was written outside the folder, and nothing of the lost part.
    QStringList outside;
    for (QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        if (!file.startsWith(folder.path() + QLatin1Char('/')))
            outside << file;
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
    QCOMPARE(folder.entryList(QDir::Files).size(), 4);
}

// A page that fails half-way takes its files back: the folder it made goes,
// and a folder that was there keeps only what it held.
void TestConversationHtml::aFailedPageTakesItsFilesBack() {
    for (const bool folderWasThere : {false, true}) {
        TempHome home;
        auto parts = std::make_shared<FakeParts>();
        parts->add(7, QStringLiteral("image/png"), QStringLiteral("cat.png"), kPng);
        parts->add(7, QStringLiteral("video/mp4"), QStringLiteral("clip.mp4"), QByteArray(64, 'v'));
        ConversationPage page = MmsPage(parts);
        // The store fails on the second part.
        page.copyPart = [parts](qint64 partId, QIODevice& out) {
            if (partId == 2)
                throw OutputError(QStringLiteral("cannot read"));
            out.write(parts->bytes.at(partId));
        };
        const QDir folder(home.file(QStringLiteral("chat_files")));
        if (folderWasThere) {
            QVERIFY(QDir().mkpath(folder.path()));
            QFile kept(folder.filePath(QStringLiteral("kept.txt")));
            QVERIFY(kept.open(QIODevice::WriteOnly));
        }
        PageFolder files(home.file(QStringLiteral("chat.html")));
        QVERIFY_THROWS_EXCEPTION(OutputError, PageText(page, &files));
        QVERIFY(folder.exists(QStringLiteral("cat.png")));
        files.discard();
        if (folderWasThere)
            QCOMPARE(folder.entryList(QDir::Files), QStringList{"kept.txt"});
        else
            QVERIFY(!folder.exists());
    }
}

QTEST_GUILESS_MAIN(TestConversationHtml)
#include "TestConversationHtml.moc"
