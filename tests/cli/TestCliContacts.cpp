#include "CliFixture.h"

#include <QTest>

using namespace clitest;

namespace {

// Makes the parent folders first, since a folder such as .config need not exist in a new home.
// WriteOnly empties an existing file, which lets a test write the same path twice. The file is
// closed on return, so a tool started afterwards reads all the bytes. A failure ends the whole
// test program.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Skipping empty parts drops the piece after the last newline, and blank lines between others with
// it: "a\n\nb\n" gives a and b.
QStringList Lines(const QByteArray& out) {
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first field (RecID) of each listed message.
QStringList RecIds(const QByteArray& out) {
    QStringList ids;
    for (const QString& line : Lines(out))
        ids << line.section(QLatin1Char('\t'), 0, 0);
    return ids;
}

// Three cards in 14 lines of text. The first has a national number with a blank; the second is a
// 2.1 card whose quoted-printable =C3=BC is the UTF-8 of ü, with an international number the store
// holds in national form; the third has no number and must be skipped.
const QByteArray CONTACTS = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Example\r\n"
                            "TEL;TYPE=CELL:07700 900123\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                            "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen\r\n"
                            "TEL;CELL:+44 7700 900999\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nobody\r\nEND:VCARD\r\n";

} // namespace

// textrove-cli contacts import, and one person's messages by list --contact.
class TestCliContacts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot of this name before each test function, so it is not a test itself.
    void init();
    void namesFollowTheNumberInAnySpelling();
    void brokenFileWritesNothing();
    void conversationAsHtml();

private:
    std::unique_ptr<CliHome> home_;
};

// A store of one person's two threads (two spellings), another person and a
// sender name, read in the United Kingdom.
void TestCliContacts::init() {
    home_.reset(); // the last test's home goes first: each sets HOME on making
    home_ = std::make_unique<CliHome>();
    // The order of the rows matters: the tests expect them as RecID 1 to 5. The last value of a
    // row is its thread, so thread 1 holds RecID 1 and 3, and thread 2 holds RecID 2.
    home_->makeStore(home_->workingStore(),
                     {
                         {"+447700900123", "2024-01-01 10:00:00", "a", 1, "1"},
                         {"07700900123", "2024-01-02 10:00:00", "b", 2, "2"},
                         {"+447700900123", "2024-01-03 10:00:00", "c", 1, "1"},
                         {"07700900999", "2024-01-04 10:00:00", "d", 1, "3"},
                         {"BANK", "2024-01-05 10:00:00", "e", 1, "4"},
                     });
    // With the region GB a leading 0 stands for +44, which makes 07700900123 and +447700900123 one
    // number. It has to be in place before the first run of the tool.
    WriteFile(home_->file(".config/Norvane/Textrove.conf"), "[General]\nPhoneRegion=GB\n");
}

void TestCliContacts::namesFollowTheNumberInAnySpelling() {
    const QString vcf = home_->file("contacts.vcf");
    WriteFile(vcf, CONTACTS);
    const CliResult first = home_->run({"contacts", "import", vcf});
    QVERIFY2(first.status == 0, qPrintable(first.err));
    QCOMPARE(
        Lines(first.out),
        QStringList({"Named 2 numbers", "Contact cards read: 3", "Names added: 2",
                     "Names changed: 0", "Contact cards left out: 1 (no number: 1; no name: 0)"}));
    QVERIFY(first.err.contains("progress 100%"));

    WriteFile(vcf, QByteArray(CONTACTS).replace("Ann Example", "Ann Other"));
    const CliResult again = home_->run({"contacts", "import", vcf});
    QVERIFY2(again.status == 0, qPrintable(again.err));
    QVERIFY(again.out.contains("Names added: 0\nNames changed: 1\n"));

    const QString stats = QString::fromUtf8(home_->run({"stats"}).out);
    QVERIFY2(stats.contains("\t1\tAnn Other (+447700900123)\t2\n"), qPrintable(stats));
    QVERIFY(stats.contains("\t2\tAnn Other (07700900123)\t1\n"));
    QVERIFY(stats.contains("\t3\tJürgen (07700900999)\t1\n"));
    QVERIFY(stats.contains("\t4\tBANK\t1\n"));

    // One person across both threads, in load order; a thread stays itself.
    QCOMPARE(RecIds(home_->run({"list", "--contact", "447700900123"}).out),
             QStringList({"1", "2", "3"}));
    QCOMPARE(RecIds(home_->run({"list", "--contact", "+44 7700 900123", "--keyword", "b"}).out),
             QStringList({"2"}));
    QCOMPARE(RecIds(home_->run({"list", "--contact", "07700900123", "--from", "2024-01-02"}).out),
             QStringList({"2", "3"}));
    QCOMPARE(RecIds(home_->run({"list", "--contact", "07700900123", "--to", "2024-01-02"}).out),
             QStringList({"1", "2"}));
    QCOMPARE(RecIds(home_->run({"list", "--thread", "1"}).out), QStringList({"1", "3"}));
    QCOMPARE(RecIds(home_->run({"list", "--contact", "BANK"}).out), QStringList({"5"}));
    QCOMPARE(home_->run({"list", "--contact", "1", "--thread", "1"}).status, 2);
}

void TestCliContacts::brokenFileWritesNothing() {
    const QString vcf = home_->file("contacts.vcf");
    // The three whole cards stay in front of the cut one, so the test shows that good cards are
    // not kept from a file that breaks later.
    WriteFile(vcf, CONTACTS + "BEGIN:VCARD\r\nFN:Cut short\r\nTEL:0123\r\n");
    const CliResult broken = home_->run({"contacts", "import", vcf});
    QVERIFY2(IsFailure(broken), qPrintable(broken.err));
    QVERIFY2(broken.err.contains("the card begun on line 15 is not ended"), qPrintable(broken.err));
    QVERIFY(!home_->run({"stats"}).out.contains("Ann Example"));

    QCOMPARE(home_->run({"contacts", "export", vcf}).status, 2);
    QCOMPARE(home_->run({"contacts", "import"}).status, 2);
    const CliResult noStore =
        home_->run({"contacts", "import", vcf, "--store", home_->file("none.mdb")});
    QVERIFY(IsFailure(noStore));
}

// One person's threads as one page, by date, named; a body's markup is text.
void TestCliContacts::conversationAsHtml() {
    const QString vcf = home_->file("contacts.vcf");
    WriteFile(vcf, CONTACTS);
    const QString store = home_->file("ann.mdb");
    // The rows are stored in reverse order of date. A page in RecID order would read third,
    // second, first and fail the check below.
    home_->makeStore(
        store, {
                   {"+447700900123", "2024-01-03 10:00:00", "third <script>x()</script>", 1, "1"},
                   {"07700900123", "2024-01-02 10:00:00", "second, sent", 2, "2"},
                   {"+447700900123", "2024-01-01 10:00:00", "first", 1, "1"},
                   {"07700900999", "2024-01-04 10:00:00", "someone else", 1, "3"},
               });
    QCOMPARE(home_->run({"contacts", "import", vcf, "--store", store}).status, 0);
    const QString page = home_->file("ann.html");
    // The number is typed with a blank, a spelling found in neither thread; the page's heading
    // must repeat it as typed.
    const CliResult result =
        home_->run({"export", "--html", page, "--contact", "07700 900123", "--store", store});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QVERIFY2(result.out.startsWith("Exported 3 messages to"), result.out.constData());
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains("Conversation with Ann Example (07700 900123)"));
    const qsizetype first = html.indexOf("first");
    const qsizetype second = html.indexOf("second, sent");
    const qsizetype third = html.indexOf("third &lt;script&gt;x()&lt;/script&gt;");
    // The chain also catches a missing text: indexOf() then gives -1, and first > 0 or one of the
    // comparisons fails.
    QVERIFY2(first > 0 && first < second && second < third,
             qPrintable(html.mid(html.indexOf("<main>"))));
    QVERIFY(!html.contains("<script>") && !html.contains("someone else"));
    QVERIFY(html.contains("<div class=\"msg sent\">"));

    // A page holds one conversation.
    QCOMPARE(home_->run({"export", "--html", page}).status, 2);
    // A folder can hold messages of several people, so it does not count as a choice of
    // conversation.
    QCOMPARE(home_->run({"export", "--html", page, "--folder", "1"}).status, 2);
}

// The guiless main sets up a QCoreApplication, so the tests need no display. The .moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCliContacts)
#include "TestCliContacts.moc"
