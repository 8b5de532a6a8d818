#include "LocalHttpServer.h"
#include "TempHome.h"
#include "app/HttpGetText.h"
#include "app/OpenInBrowser.h"
#include "app/Settings.h"
#include "app/TGetWebUrlobj.h"
#include "app/WebConfig.h"

#include <QTest>

using namespace trv;

class TestWebConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void httpGetKeepsOnlySuccessfulBodies_data();
    void httpGetKeepsOnlySuccessfulBodies();
    void httpGetOfAClosedPortIsEmpty();
    void fetchReadsTheThreeKeys_data();
    void fetchReadsTheThreeKeys();
    void urlFallback_data();
    void urlFallback();
    void threadRetriesUntilTheDocumentReads();
    void threadStopsWhenAsked();
    void retryDelayDoublesUpToTheCap_data();
    void retryDelayDoublesUpToTheCap();
    void browserCommandFromDesktopEntry_data();
    void browserCommandFromDesktopEntry();

private:
    // Goes through the settings because FetchWebConfig takes no address. Call it after init has
    // put the temporary home in place.
    void pointConfigAt(const QString& url) {
        OpenSettings()->setValue(QLatin1String(WEB_CONFIG_URL_KEY), url);
    }
    // A member, so that the home made in init lasts through the test body; the next init replaces
    // it.
    std::unique_ptr<TempHome> home_;
};

void TestWebConfig::init() {
    home_ = std::make_unique<TempHome>();
    // The addresses live outside this object, so without this a row expecting empty ones could see
    // those of the row before.
    ClearWebUrls();
}

void TestWebConfig::httpGetKeepsOnlySuccessfulBodies_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a 200 answer gives its body")
        << LocalHttpServer::Response("200 OK", "{\"a\":1}") << QStringLiteral("{\"a\":1}");
    // The answer carries a body of its own, "moved", to show that a redirect's text is not taken
    // for the document either.
    QTest::newRow("a redirect is not followed")
        << LocalHttpServer::Response("302 Found", "moved", "Location: http://127.0.0.1:1/\r\n")
        << QString();
    QTest::newRow("a 404 answer is a failure")
        << LocalHttpServer::Response("404 Not Found", "missing") << QString();
    QTest::newRow("a 500 answer is a failure")
        << LocalHttpServer::Response("500 Internal Server Error", "oops") << QString();
}

void TestWebConfig::httpGetKeepsOnlySuccessfulBodies() {
    QFETCH(QByteArray, response);
    QFETCH(QString, expected);
    LocalHttpServer server;
    server.serve({response});
    QCOMPARE(HttpGetText(server.url()), expected);
    // A single request shows that HttpGetText does not try again after a failure; retrying is left
    // to the thread.
    QCOMPARE(server.requests, 1);
}

void TestWebConfig::httpGetOfAClosedPortIsEmpty() {
    // The port comes from a server that is destroyed at the end of the block, so the number was in
    // use a moment ago and nothing should answer there now.
    quint16 port = 0;
    {
        LocalHttpServer server;
        port = server.serverPort();
    }
    QVERIFY(HttpGetText(QStringLiteral("http://127.0.0.1:%1/x").arg(port)).isEmpty());
    QVERIFY(HttpGetText(QStringLiteral("not an address")).isEmpty());
}

void TestWebConfig::fetchReadsTheThreeKeys_data() {
    QTest::addColumn<QByteArray>("body");
    // What FetchWebConfig returns: true ends the fetching, false means a failed attempt. It is no
    // sign that an address was found, as rows with three empty addresses expect true as well.
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("helpFaqSite");
    QTest::newRow("all three keys are taken")
        << QByteArray(R"({"helpURL":"https://h.example/","faqURL":"http://f.example/",)"
                      R"("siteURL":"https://s.example/","other":"x"})")
        << true << QStringList{"https://h.example/", "http://f.example/", "https://s.example/"};
    QTest::newRow("only helpURL leaves the others empty")
        << QByteArray(R"({"helpURL":"https://h.example/"})") << true
        << QStringList{"https://h.example/", "", ""};
    QTest::newRow("a key in other letter case counts as missing")
        << QByteArray(R"({"HelpURL":"https://h.example/","faqurl":"https://f.example/"})") << true
        << QStringList{"", "", ""};
    QTest::newRow("text that is not JSON is a failed attempt")
        << QByteArray("<html>down for maintenance</html>") << false << QStringList{"", "", ""};
    // Unlike the HTML above, this parses as JSON, so the attempt counts as done although an array
    // has no keys to take.
    QTest::newRow("a JSON array ends the fetching with nothing set")
        << QByteArray(R"(["helpURL","https://h.example/"])") << true << QStringList{"", "", ""};
}

void TestWebConfig::fetchReadsTheThreeKeys() {
    QFETCH(QByteArray, body);
    QFETCH(bool, done);
    QFETCH(QStringList, helpFaqSite);
    LocalHttpServer server;
    server.serve({LocalHttpServer::Response("200 OK", body)});
    pointConfigAt(server.url());
    QCOMPARE(FetchWebConfig(), done);
    QCOMPARE((QStringList{HelpUrl(), FaqUrl(), SiteUrl()}), helpFaqSite);
}

void TestWebConfig::urlFallback_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("kept");
    QTest::newRow("https is opened") << QStringLiteral("https://help.example/") << true;
    // The scheme is compared without regard to case, and the address comes back as configured, not
    // rewritten in small letters.
    QTest::newRow("http in capitals is opened") << QStringLiteral("HTTP://help.example/") << true;
    QTest::newRow("empty gives the product page") << QString() << false;
    QTest::newRow("a local program is refused") << QStringLiteral("file:///usr/bin/xterm") << false;
    QTest::newRow("another scheme is refused") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("a bare path is refused") << QStringLiteral("/bin/sh") << false;
}

void TestWebConfig::urlFallback() {
    QFETCH(QString, configured);
    QFETCH(bool, kept);
    // The replacement page is itself a setting, so a known one is stored before UrlWithFallback is
    // called.
    OpenSettings()->setValue(QLatin1String(PRODUCT_PAGE_URL_KEY),
                             QStringLiteral("https://product.example/"));
    QCOMPARE(UrlWithFallback(configured),
             kept ? configured : QStringLiteral("https://product.example/"));
}

void TestWebConfig::threadRetriesUntilTheDocumentReads() {
    LocalHttpServer server;
    server.serve({LocalHttpServer::Response("503 Service Unavailable", "busy"),
                  LocalHttpServer::Response("200 OK", "not json"),
                  LocalHttpServer::Response("200 OK", R"({"siteURL":"https://s.example/"})")});
    pointConfigAt(server.url());
    QPointer<TGetWebUrlobj> thread = TGetWebUrlobj::Start(10, 40);
    // Fetched once per run: the thread ends (and deletes itself) once the
    // document reads, so nothing is left to ask again.
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 10000);
    QCOMPARE(server.requests, 3);
    QCOMPARE(SiteUrl(), QStringLiteral("https://s.example/"));
}

void TestWebConfig::threadStopsWhenAsked() {
    LocalHttpServer server;
    server.serve({LocalHttpServer::Response("404 Not Found", "")});
    pointConfigAt(server.url());
    QPointer<TGetWebUrlobj> thread = TGetWebUrlobj::Start(20, 20);
    // Waiting for a second request makes sure the thread is already retrying when it is told to
    // stop, not still in its first attempt.
    QTRY_VERIFY(server.requests >= 2);
    TGetWebUrlobj::Stop(thread);
    // QTRY_VERIFY keeps the event loop running while it waits, so a deletion that is delivered
    // through that loop can take place.
    QTRY_VERIFY(thread.isNull());
    QVERIFY(HelpUrl().isEmpty());
}

void TestWebConfig::retryDelayDoublesUpToTheCap_data() {
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("delay");
    // The delay is 1000 ms doubled for each failure after the first: the ninth gives 1000 * 2^8 =
    // 256000. The tenth would give 512000, which the cap cuts to 300000. The row with 1000
    // failures guards against a doubling that overflows an int instead of stopping at the cap.
    QTest::newRow("after the first failure one second") << 1 << 1000;
    QTest::newRow("after the second two seconds") << 2 << 2000;
    QTest::newRow("after the ninth 256 seconds") << 9 << 256000;
    QTest::newRow("then five minutes at most") << 10 << 300000;
    QTest::newRow("and stays there") << 1000 << 300000;
}

void TestWebConfig::retryDelayDoublesUpToTheCap() {
    QFETCH(int, failures);
    QFETCH(int, delay);
    QCOMPARE(TGetWebUrlobj::RetryDelayMs(failures, TGetWebUrlobj::FIRST_RETRY_MS,
                                         TGetWebUrlobj::MAX_RETRY_MS),
             delay);
}

void TestWebConfig::browserCommandFromDesktopEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("command");
    // The space and the "&" show that the address stays a single argument and is not split. The
    // test function below passes the same text, so change both together.
    const QString url = QStringLiteral("https://faq.example/a b?x=1&y=2");
    QTest::newRow("the address takes the place of %u")
        << QStringLiteral("[Desktop Entry]\nName=Web\nExec=/usr/bin/webby --new-window %u\n")
        << QStringList{"/usr/bin/webby", "--new-window", url};
    // The quotes are removed but the space they protect is kept, and "%U" is replaced just like
    // "%u".
    QTest::newRow("a quoted program path stays one word")
        << QStringLiteral("[Desktop Entry]\nExec=\"/opt/My Browser/run\" %U\n")
        << QStringList{"/opt/My Browser/run", url};
    QTest::newRow("without a field code the address is appended")
        << QStringLiteral("[Desktop Entry]\nExec=webby\n") << QStringList{"webby", url};
    // None of these codes stands for an address, so they vanish and the address is appended,
    // leaving two words rather than five.
    QTest::newRow("other field codes are dropped")
        << QStringLiteral("[Desktop Entry]\nExec=webby %i %c %F\n") << QStringList{"webby", url};
    // The action group comes first in the text, so taking the first Exec line found would wrongly
    // give "other".
    QTest::newRow("an action group's Exec is not the program")
        << QStringLiteral("[Desktop Action new]\nExec=other\n[Desktop Entry]\nExec=webby %u\n")
        << QStringList{"webby", url};
    QTest::newRow("no Exec line opens nothing")
        << QStringLiteral("[Desktop Entry]\nName=Web\n") << QStringList{};
}

void TestWebConfig::browserCommandFromDesktopEntry() {
    QFETCH(QString, entry);
    QFETCH(QStringList, command);
    QCOMPARE(BrowserCommand(entry, QStringLiteral("https://faq.example/a b?x=1&y=2")), command);
}

// This main creates a QCoreApplication, which gives the waiting macros an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestWebConfig)
#include "TestWebConfig.moc"
