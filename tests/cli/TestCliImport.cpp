#include "CliFixture.h"
#include "store/Connection.h"

#include <QFileInfo>
#include <QTest>

using namespace clitest;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(name);
}

// The columns an <smses> backup carries, in RecID order, and the contact
// names. (error__code, idStr, person, reply__path__present and seen have no
// attribute in it.)
QStringList StoreText(const QString& path) {
    auto db = trv::Connection::Open(path, trv::StorePassword());
    QStringList rows;
    trv::Statement q = db->prepare(
        QStringLiteral("select ModifyTag, address, body, dateStr, dateOrgStr, locked, protocol, "
                       "[read], status, threadId, typeTag from SmsTable order by RecID"));
    while (q.step()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.text(c));
        rows << cells.join(QLatin1Char('|'));
    }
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
};

void TestCliImport::importTellsWhatItDid() {
    CliHome home;
    const CliResult first = home.run({"import", Fixture("smses-quirks.xml")});
    QCOMPARE(first.status, 0);
    QVERIFY(first.out.startsWith("Imported 5 messages\n"));
    QVERIFY(first.out.contains("MMS imported: 2 (attachments left out: 1)\n"));
    QVERIFY(first.out.contains("Characters repaired: 2\n"));
    QVERIFY(first.out.contains("Rows refused: 2 ("));
    QVERIFY(first.err.contains("Importing: 100%"));
    QVERIFY(QFileInfo::exists(home.workingStore()));

    const CliResult again = home.run({"import", Fixture("smses-quirks.xml")});
    QCOMPARE(again.status, 0);
    QVERIFY(again.out.startsWith("Imported 0 messages\n"));
    QVERIFY(again.out.contains("Duplicates skipped: 5\n"));

    // The contact list shows the names the backup carried.
    const CliResult stats = home.run({"stats"});
    QVERIFY(stats.out.contains("Ann Example (15550100100)"));
}

void TestCliImport::refusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("no file") << QStringList{"import"} << 2 << "import needs the backup FILE";
    QTest::newRow("two files") << QStringList{"import", "a", "b"} << 2 << "\"b\"";
    QTest::newRow("a file that is not there")
        << QStringList{"import", "/nonexistent/backup.xml"} << 1 << "could not be opened";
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
    QVERIFY(!QFileInfo::exists(home.workingStore()));
}

void TestCliImport::exportThenImportGivesTheSameMessages() {
    CliHome home;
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
    QVERIFY(
        xml.contains("Smile \xF0\x9F\x98\x80 and &amp; &lt;tag&gt; &quot;quoted&quot;&#10;second"));
    QVERIFY(xml.contains("contact_name=\"Ann Example\""));
    QVERIFY(xml.contains("contact_name=\"(Unknown)\""));

    const QString copy = home.file("copy.mdb");
    const CliResult back = home.run({"import", exported, "--store", copy});
    QCOMPARE(back.status, 0);
    QVERIFY(back.out.startsWith("Imported 8 messages\n"));
    QCOMPARE(StoreText(copy), StoreText(home.workingStore()));
}

QTEST_GUILESS_MAIN(TestCliImport)
#include "TestCliImport.moc"
