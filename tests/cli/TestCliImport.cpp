#include "CliFixture.h"
#include "store/Connection.h"
#include "store/StoreRestore.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>

using namespace clitest;

namespace {

// IMPORT_FIXTURES has to be a string literal, because the slash is joined to it at compile time.
QString Fixture(const char* name) {
    return QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(name);
}

// The columns an <smses> backup carries, in RecID order, and the contact
// names. (error__code, idStr, person, reply__path__present and seen have no
// attribute in it.)
QStringList StoreText(const QString& path) {
    // Opens the store directly with the program's default password, so a store with a password of
    // its own cannot be read this way.
    auto db = trv::Connection::Open(path, trv::StorePassword());
    QStringList rows;
    trv::Statement q = db->prepare(
        QStringLiteral("select ModifyTag, address, body, dateStr, dateOrgStr, locked, protocol, "
                       "[read], status, threadId, typeTag from SmsTable order by RecID"));
    while (q.step()) {
        QStringList cells;
        // A null is written differently from an empty text, so a value that turns from one into
        // the other shows up as a difference.
        for (int c = 0; c < q.columnCount(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.text(c));
        rows << cells.join(QLatin1Char('|'));
    }
    // The names follow the messages in the same list, so a single comparison covers both tables.
    // They are sorted by addressKey, which makes the order in which they were stored irrelevant.
    trv::Statement names = db->prepare(
        QStringLiteral("select addressKey, address, name from ContactTable order by 1"));
    while (names.step())
        rows << QStringLiteral("name %1 %2 %3").arg(names.text(0), names.text(1), names.text(2));
    return rows;
}

} // namespace

// textrove-cli import, and the <smses> export read back by it.
class TestCliImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importTellsWhatItDid();
    void refusals_data();
    void refusals();
    void exportThenImportGivesTheSameMessages();
    void importTakesThePasswordFile();
    void readOnlyStoreIsNeverWritten();
    void exportAttachmentsOfTheListedMessages();
    void conversationPageWithPictureFiles();
};

void TestCliImport::importTellsWhatItDid() {
    CliHome home;
    const CliResult first = home.run({"import", Fixture("smses-quirks.xml")});
    QCOMPARE(first.status, 0);
    QVERIFY(first.out.startsWith("Imported 5 messages\n"));
    QVERIFY(first.out.contains("MMS imported: 2 (attachments left out: 0)\n"));
    QVERIFY(first.out.contains("Broken characters mended: 2\n"));
    QVERIFY(first.out.contains("Messages that could not be read: 2 ("));
    QVERIFY(first.err.contains("progress 100%"));
    QVERIFY(QFileInfo::exists(home.workingStore()));

    const CliResult again = home.run({"import", Fixture("smses-quirks.xml")});
    QCOMPARE(again.status, 0);
    QVERIFY(again.out.startsWith("Imported 0 messages\n"));
    QVERIFY(again.out.contains("Already kept here, not added again: 5\n"));

    // The contact list shows the names the backup carried.
    const CliResult stats = home.run({"stats"});
    QVERIFY(stats.out.contains("Ann Example (15550100100)"));
    // The import built the search index of what it added before it ended.
    QVERIFY2(stats.out.contains("\nindex\tcomplete\n"), stats.out.constData());
}

void TestCliImport::refusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    // Status 2 stands for a wrong command line, status 1 for a proper one whose file cannot be
    // used.
    QTest::newRow("no file") << QStringList{"import"} << 2 << "import needs the backup FILE";
    QTest::newRow("two files") << QStringList{"import", "a", "b"} << 2 << "\"b\"";
    QTest::newRow("a file that is not there")
        << QStringList{"import", "/nonexistent/backup.xml"} << 1 << "could not be opened";
    // A C++ source file serves as a readable file that is no backup. The message must then tell
    // which formats are accepted.
    QTest::newRow("a file in no accepted format")
        << QStringList{"import", QStringLiteral(IMPORT_FIXTURES "/../TestBackupReaders.cpp")} << 1
        << "It reads an <smses> XML backup";
}

void TestCliImport::refusals() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    CliHome home;
    const CliResult result = home.run(args);
    QCOMPARE(result.status, status);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    // A refused import must not leave an empty store behind.
    QVERIFY(!QFileInfo::exists(home.workingStore()));
}

void TestCliImport::exportThenImportGivesTheSameMessages() {
    CliHome home;
    // The two fixtures go into one store. The first brings 5 messages, so the second must add 3 to
    // reach the 8 expected below.
    QCOMPARE(home.run({"import", Fixture("smses-quirks.xml")}).status, 0);
    QCOMPARE(home.run({"import", Fixture("messages-quirks.ndjson")}).status, 0);
    const QString exported = home.file("restore.xml");
    const CliResult out = home.run({"export", "--smses", exported});
    QCOMPARE(out.status, 0);
    QVERIFY2(out.out.startsWith("Exported 8 messages to "), out.out.constData());

    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QVERIFY(xml.contains("<smses count=\"8\">"));
    // The face is checked as its four UTF-8 bytes. The line break must be written as &#10;, since
    // an XML reader turns a plain newline inside an attribute into a blank.
    QVERIFY(
        xml.contains("Smile \xF0\x9F\x98\x80 and &amp; &lt;tag&gt; &quot;quoted&quot;&#10;second"));
    QVERIFY(xml.contains("contact_name=\"Ann Example\""));
    QVERIFY(xml.contains("contact_name=\"(Unknown)\""));

    const QString copy = home.file("copy.mdb");
    const CliResult back = home.run({"import", exported, "--store", copy});
    QCOMPARE(back.status, 0);
    QVERIFY(back.out.startsWith("Imported 8 messages\n"));
    // Rows are compared in RecID order, so the messages must also come back in the same sequence,
    // and "(Unknown)" must not have become a contact's name.
    QCOMPARE(StoreText(copy), StoreText(home.workingStore()));
}

// A store of the user's own password is opened with it, and a store the
// import makes gets it.
void TestCliImport::importTakesThePasswordFile() {
    CliHome home;
    const QString passwordFile = home.file("password.txt");
    QFile pw(passwordFile);
    QVERIFY(pw.open(QIODevice::WriteOnly));
    pw.write("own secret\n");
    // Closing writes out the buffered text; the tool could otherwise find the password file still
    // empty.
    pw.close();
    const QString store = home.file("own.mdb");
    const CliResult made = home.run(
        {"import", Fixture("smses-quirks.xml"), "--store", store, "--password-file", passwordFile});
    QVERIFY2(made.status == 0, qPrintable(made.err));
    // The store opens without the newline that ends the file, so the newline is not part of the
    // password.
    QCOMPARE(trv::MessageCount(*trv::Connection::Open(store, "own secret")), 5);

    // The same store without the password file must fail. The run after it uses the same backup,
    // so the password is the one thing that differs.
    const CliResult without =
        home.run({"import", Fixture("messages-quirks.ndjson"), "--store", store});
    QVERIFY2(IsFailure(without), qPrintable(without.err));
    const CliResult with = home.run({"import", Fixture("messages-quirks.ndjson"), "--store", store,
                                     "--password-file", passwordFile});
    QVERIFY2(with.status == 0, qPrintable(with.err));
    QVERIFY(with.out.startsWith("Imported "));
}

// A store the user may not write, in a folder anyone may write: the import
// is refused and nothing is made beside it. As root, whom no permission
// stops, the tool runs as the user nobody.
void TestCliImport::readOnlyStoreIsNeverWritten() {
    CliHome home;
    const QString folder = home.file("shared");
    QDir().mkpath(folder);
    const QString store = folder + "/TrvData.mdb";
    home.makeStore(store, {{"+4915", "2023-01-01 00:00:00", "stored", 1}});
    const QByteArray bytes = ReadAll(store);
    const RestrictedTool tool = MakeStoreUnwritable(home, store);
    if (!tool.skipReason.isEmpty())
        QSKIP(qPrintable(tool.skipReason));
    // In the home, which the tool's user can read, unlike the source tree.
    const QString backup = home.writeFile("smses-quirks.xml", ReadAll(Fixture("smses-quirks.xml")));
    QVERIFY(QFile::setPermissions(backup, QFile::ReadOwner | QFile::ReadOther));
    const CliResult import =
        home.run({"import", backup, "--store", store}, tool.program, {}, tool.inChild);
    QVERIFY2(IsFailure(import), qPrintable(import.err));
    QVERIFY2(import.err.contains("is read-only"), qPrintable(import.err));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"TrvData.mdb"});
    QCOMPARE(ReadAll(store), bytes);
}

// Every part of the listed MMS, and only of those, as files in the folder.
void TestCliImport::exportAttachmentsOfTheListedMessages() {
    CliHome home;
    QCOMPARE(home.run({"import", Fixture("smses-quirks.xml")}).status, 0);
    const QString dir = home.file("parts");
    const CliResult all = home.run({"export", "--attachments", dir});
    QCOMPARE(all.status, 0);
    QVERIFY2(all.out.startsWith("Wrote 5 attachments to "), all.out.constData());
    const QStringList files = QDir(dir).entryList(QDir::Files);
    QCOMPARE(files.size(), 5);
    QVERIFY2(files.contains("2010-01-01_000400_+15550300_photo.jpg"), qPrintable(files.join(',')));
    QFile photo(QDir(dir).filePath("2010-01-01_000400_+15550300_photo.jpg"));
    QVERIFY(photo.open(QIODevice::ReadOnly));
    QCOMPARE(photo.readAll(), QByteArray::fromBase64("/9j/4AAQSkZJRgABAQ=="));

    const CliResult sent =
        home.run({"export", "--attachments", home.file("sent"), "--folder", "2"});
    QVERIFY2(sent.out.startsWith("Wrote 2 attachments to "), sent.out.constData());
}

// A conversation's page with --picture-files links its picture in the
// folder beside it; the flag means nothing without --html.
void TestCliImport::conversationPageWithPictureFiles() {
    CliHome home;
    QCOMPARE(home.run({"import", Fixture("smses-quirks.xml")}).status, 0);
    const QString page = home.file("bo.html");
    const CliResult result =
        home.run({"export", "--html", page, "--picture-files", "--contact", "+15550300"});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<img class=\"picture\" src=\"bo_files/photo.jpg\""));
    QFile photo(home.file("bo_files/photo.jpg"));
    QVERIFY(photo.open(QIODevice::ReadOnly));
    QCOMPARE(photo.readAll(), QByteArray::fromBase64("/9j/4AAQSkZJRgABAQ=="));
    QCOMPARE(home.run({"export", "--csv", home.file("all.csv"), "--picture-files"}).status, 2);
}

QTEST_GUILESS_MAIN(TestCliImport)
#include "TestCliImport.moc"
