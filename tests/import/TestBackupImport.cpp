#include "ImportFixture.h"
#include "TempHome.h"
#include "document/DocumentError.h"
#include "import/BackupImport.h"
#include "import/ImportError.h"
#include "import/ImportFormat.h"
#include "store/Connection.h"
#include "store/ContactNames.h"
#include "store/MessageFilter.h"
#include "store/SearchIndex.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/TransferLock.h"
#include "store/UDataBaseFun.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

using namespace trv;
using namespace importtest;

namespace {

const QByteArray kKey = "import-test-key";

// The count attribute stays 0 whatever the records hold, so tests that add several messages this
// way rely on the import not taking it as a limit.
QString Smses(const QByteArray& records) {
    return QStringLiteral("<smses count=\"0\">%1</smses>").arg(QString::fromUtf8(records));
}

} // namespace

// Merging backups into a store: duplicates, conversations, names, refusals.
class TestBackupImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void theFirstFilterShowsEveryFormat_data();
    void theFirstFilterShowsEveryFormat();
    void importMakesTheStoreAndReports();
    void reimportAddsNothing_data();
    void reimportAddsNothing();
    void duplicatesInsideOneFile();
    void groupFromTwoFormatsIsOneMessage_data();
    void groupFromTwoFormatsIsOneMessage();
    void conversationsFollowTheStore();
    void refusedFilesWriteNothing_data();
    void refusedFilesWriteNothing();
    void cancelledImportWritesNothing();
    void importWaitsForATransfer();
    void snapshotOfWhatTheImportAddsTo();
    void importedMessagesAreSearchable();

private:
    QString store() const { return home_->file(QStringLiteral("TrvData.mdb")); }
    QString write(const char* name, const QByteArray& bytes) const {
        WriteFile(home_->file(QLatin1String(name)), bytes);
        return home_->file(QLatin1String(name));
    }
    // "address|threadId|typeTag|body" in RecID order.
    QStringList rows() const {
        // Opened without Mode::Create, so the store must already have been seeded or imported.
        // Tests pick rows by index, with seeded rows ahead of imported ones.
        auto db = Connection::Open(store(), kKey);
        Statement q = db->prepare(
            QStringLiteral("select address, threadId, typeTag, body from SmsTable order by RecID"));
        QStringList out;
        while (q.step())
            out << QStringList{q.text(0), q.text(1), q.text(2), q.text(3)}.join(QLatin1Char('|'));
        return out;
    }
    // Takes one field more than rows() gives back: address|threadId|typeTag|body|dateOrgStr. All
    // five must be there, as the cells are read by index. threadId is bound as text, so it need
    // not be a number.
    void seed(const QStringList& rows) const {
        auto db = Connection::Open(store(), kKey, Connection::Mode::Create);
        PrepareTables(*db);
        for (const QString& row : rows) {
            const QStringList cells = row.split(QLatin1Char('|'));
            Statement insert = db->prepare(QStringLiteral(
                "insert into SmsTable (ModifyTag, address, threadId, typeTag, body, dateOrgStr) "
                "values (0, ?, ?, ?, ?, ?)"));
            insert.bind(1, cells[0]).bind(2, cells[1]).bind(3, cells[2].toLongLong());
            insert.bind(4, cells[3]).bind(5, cells[4]);
            insert.run();
        }
    }

    std::unique_ptr<TempHome> home_;
};

// Qt Test calls this before every test function and again before each data row, so a row of
// reimportAddsNothing finds no store from the row before it.
void TestBackupImport::init() {
    home_.reset(); // before the next one: TempHome points TMPDIR into itself
    home_ = std::make_unique<TempHome>();
}

void TestBackupImport::importMakesTheStoreAndReports() {
    QVERIFY(!QFileInfo::exists(store()));
    QList<int> percents;
    const ImportReport report =
        ImportBackupFile(Fixture("smses-quirks.xml"), store(), kKey,
                         {[&](int percent) { percents << percent; }, nullptr});
    QCOMPARE(report.format, ImportFormat::SmsesXml);
    QCOMPARE(report.added, 5);
    QCOMPARE(report.duplicates, 0);
    QCOMPARE(report.mms, 2);
    QCOMPARE(report.attachmentsLeftOut, 0);
    QCOMPARE(report.attachmentsKept, 1);
    QCOMPARE(report.repaired, 2);
    QCOMPARE(report.refusedRows(), 2);
    QVERIFY(report.text().startsWith(QLatin1String("Imported 5 messages\n")));
    QVERIFY(report.text().contains(QLatin1String("Messages that could not be read: 2 (")));
    QCOMPARE(percents.last(), 100);

    const QStringList got = rows();
    QCOMPARE(got.size(), 5);
    // Two spellings of one number share a conversation; each other party has its own.
    QCOMPARE(got[0].section(QLatin1Char('|'), 1, 1), QStringLiteral("1"));
    QCOMPARE(got[1], QStringLiteral("15550100100|1|2|null"));
    QCOMPARE(got[2].section(QLatin1Char('|'), 1, 1), QStringLiteral("2"));
    QCOMPARE(got[4].section(QLatin1Char('|'), 0, 2), QStringLiteral("+15550400~+15550500|4|2"));

    auto db = Connection::Open(store(), kKey);
    ContactNameBook names = ReadContactNames(*db);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.caption(QStringLiteral("15550100100")),
             QStringLiteral("Ann Example (15550100100)"));
    QCOMPARE(names.caption(QStringLiteral("+15550300")), QStringLiteral("Bo Sender (+15550300)"));
    QCOMPARE(names.caption(QStringLiteral("5550200")), QStringLiteral("5550200"));
}

// The messages column is what the first import must add and what the second must then report as
// duplicates.
void TestBackupImport::reimportAddsNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("messages");
    QTest::newRow("smses backup") << ReadFixture("smses-quirks.xml") << qint64(5);
    QTest::newRow("ndjson") << ReadFixture("messages-quirks.ndjson") << qint64(5);
    QTest::newRow("ndjson in a zip")
        << MakeZip({{"export/messages.ndjson", ReadFixture("messages-quirks.ndjson")}})
        << qint64(5);
    QTest::newRow("message document") << ReadFixture("message-document.xml") << qint64(2);
    QTest::newRow("saved content query output") << ReadFixture("content-query.txt") << qint64(4);
}

void TestBackupImport::reimportAddsNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, messages);
    // The neutral name gives no hint of the format, so the import has to tell it from the bytes.
    const QString file = write("backup.bin", bytes);
    QCOMPARE(ImportBackupFile(file, store(), kKey).added, messages);
    const QStringList before = rows();
    const ImportReport again = ImportBackupFile(file, store(), kKey);
    QCOMPARE(again.added, 0);
    QCOMPARE(again.duplicates, messages);
    QCOMPARE(rows(), before);
}

void TestBackupImport::duplicatesInsideOneFile() {
    const QByteArray sms = "<sms address=\"+1 555 0100\" date=\"1000\" type=\"1\" body=\"hi\"/>";
    // The first three records share the digits 15550100, date, folder and body, so one is added
    // and two are duplicates. The other three differ in one thing each: type 2, date 1001, and a
    // trailing space in the body, which is not trimmed. That makes 1 + 3 = 4 added.
    const QString file =
        write("dups.xml", Smses(sms + sms +
                                "<sms address=\"15550100\" date=\"1000\" type=\"1\" body=\"hi\"/>"
                                "<sms address=\"15550100\" date=\"1000\" type=\"2\" body=\"hi\"/>"
                                "<sms address=\"15550100\" date=\"1001\" type=\"1\" body=\"hi\"/>"
                                "<sms address=\"15550100\" date=\"1000\" type=\"1\" body=\"hi \"/>")
                              .toUtf8());
    const ImportReport report = ImportBackupFile(file, store(), kKey);
    QCOMPARE(report.added, 4); // folder, date and body each tell a message apart
    QCOMPARE(report.duplicates, 2);
}

void TestBackupImport::groupFromTwoFormatsIsOneMessage_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    const auto smses = [](const char* address) -> QByteArray {
        return Smses(QByteArray("<sms address=\"") + address +
                     "\" date=\"5000\" type=\"2\" body=\"to all\"/>")
            .toUtf8();
    };
    const auto ndjson = [](const char* address) -> QByteArray {
        return QByteArray(R"({"address":")") + address +
               R"(","date":"5000","type":"2","body":"to all"})" + "\n";
    };
    const QByteArray mms =
        Smses("<mms date=\"5000\" msg_box=\"2\"><parts><part seq=\"0\" ct=\"text/plain\" "
              "text=\"to all\"/></parts><addrs><addr address=\"+15550500\" type=\"151\"/>"
              "<addr address=\"+15550400\" type=\"151\"/></addrs></mms>")
            .toUtf8();
    QTest::newRow("smses spaces, then ndjson in the other order")
        << smses("+15550400 +15550500") << ndjson("+15550500 +15550400");
    QTest::newRow("ndjson spaces, then an smses MMS to the same two")
        << ndjson("+15550400 +15550500") << mms;
    QTest::newRow("a ~ list with a member twice, then spaces")
        << smses("+15550400~+15550500~+15550400") << ndjson("+15550500 +15550400");
}

// A group message spelled one way in one backup and another way in the next
// is one message in one conversation, stored with "~" between its members.
void TestBackupImport::groupFromTwoFormatsIsOneMessage() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QCOMPARE(ImportBackupFile(write("first.bin", first), store(), kKey).added, 1);
    const QStringList before = rows();
    QVERIFY2(before.first().startsWith(QLatin1String("+15550400~+15550500")) ||
                 before.first().startsWith(QLatin1String("+15550500~+15550400")),
             qPrintable(before.first()));
    const ImportReport again = ImportBackupFile(write("second.bin", second), store(), kKey);
    QCOMPARE(again.added, 0);
    QCOMPARE(again.duplicates, 1);
    QCOMPARE(rows(), before);
}

void TestBackupImport::conversationsFollowTheStore() {
    // Conversations 7 and 12 are taken. The id x is no number and plays no part in choosing the
    // next one, which is 12 + 1 = 13.
    seed({"+1 555-010-0100|7|1|stored|5", "5550200|12|1|stored|6", "Alpha|x|1|stored|7"});
    // (555) 0200 has the digits 5550200 and joins 12; 15550100100 joins 7. 5550300 opens 13 and
    // +5550300 follows it there. The sender named stored matches seeded bodies but no seeded
    // address, so it opens 14.
    const QString file =
        write("conv.xml", Smses("<sms address=\"(555) 0200\" date=\"1\" type=\"1\" body=\"a\"/>"
                                "<sms address=\"15550100100\" date=\"2\" type=\"2\" body=\"b\"/>"
                                "<sms address=\"5550300\" date=\"3\" type=\"1\" body=\"c\"/>"
                                "<sms address=\"+5550300\" date=\"4\" type=\"1\" body=\"d\"/>"
                                "<sms address=\"stored\" date=\"5\" type=\"1\" body=\"stored\"/>")
                              .toUtf8());
    QCOMPARE(ImportBackupFile(file, store(), kKey).added, 5);
    const QStringList got = rows().mid(3);
    QCOMPARE(got, QStringList({"(555) 0200|12|1|a", "15550100100|7|2|b", "5550300|13|1|c",
                               "+5550300|13|1|d", "stored|14|1|stored"}));
}

void TestBackupImport::refusedFilesWriteNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    const QByteArray smses = ReadFixture("smses-quirks.xml");
    const QByteArray zip =
        MakeZip({{"messages.ndjson", ReadFixture("messages-quirks.ndjson").repeated(50)}});
    QTest::newRow("a file in no accepted format")
        << QByteArray("name,number\nAnn,555\n") << "It reads an <smses> XML backup, a ZIP";
    QTest::newRow("a file in UTF-32")
        << QByteArray("\xFF\xFE\0\0<\0\0\0s\0\0\0", 12) << "This file is written in UTF-32";
    QTest::newRow("an XML backup cut short") << smses.left(smses.size() - 40) << "well-formed";
    QTest::newRow("a ZIP cut short") << zip.left(zip.size() / 2) << "damaged or cut short";
    const QByteArray stored =
        MakeZip({{"messages.ndjson", ReadFixture("messages-quirks.ndjson").repeated(50)}},
                ZipMethod::Store);
    QTest::newRow("a stored ZIP cut inside a line")
        << stored.left(stored.indexOf("Look at this", stored.size() / 2)) << "damaged or cut short";
    const QByteArray query = ReadFixture("content-query.txt");
    const QByteArray ndjson = ReadFixture("messages-quirks.ndjson").trimmed();
    QTest::newRow("an NDJSON file cut inside its last object")
        << ndjson.left(ndjson.size() - 20) << "it is cut short";
    QTest::newRow("saved query output cut short")
        << query.left(query.size() - 30) << "the file is cut short";
}

void TestBackupImport::refusedFilesWriteNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    const QString file = write("bad.bin", bytes);
    // Into no store: none is left behind.
    try {
        ImportBackupFile(file, store(), kKey);
        QFAIL("the file was taken");
    } catch (const ImportError& error) {
        QVERIFY2(error.message().contains(says), qPrintable(error.message()));
    }
    QVERIFY(!QFileInfo::exists(store()));
    // Into a store with messages: they stay as they were.
    seed({"5550200|12|1|stored|6"});
    QVERIFY_THROWS_EXCEPTION(ImportError, ImportBackupFile(file, store(), kKey));
    QCOMPARE(rows(), QStringList({"5550200|12|1|stored"}));
    auto db = Connection::Open(store(), kKey);
    QVERIFY(ReadContactNames(*db).isEmpty());
}

void TestBackupImport::cancelledImportWritesNothing() {
    seed({"5550200|12|1|stored|6"});
    // Set before the import begins, so the test does not depend on timing: the import must look at
    // the flag before its rows are kept, and end in an ImportError.
    std::atomic<bool> cancel = true;
    QVERIFY_THROWS_EXCEPTION(
        ImportError, ImportBackupFile(Fixture("smses-quirks.xml"), store(), kKey, {{}, &cancel}));
    QCOMPARE(rows().size(), 1);
}

// An import writes the store, so it waits its turn like a load or a sync.
void TestBackupImport::importWaitsForATransfer() {
    seed({"5550200|12|1|stored|6"});
    {
        const auto transfer = LockStoreForTransfer(store());
        QVERIFY(transfer);
        try {
            ImportBackupFile(Fixture("smses-quirks.xml"), store(), kKey);
            QFAIL("imported beside a transfer");
        } catch (const StoreBusyError& error) {
            QVERIFY2(error.message().contains(QLatin1String("Another transfer is using the store")),
                     qPrintable(error.message()));
        }
        QCOMPARE(rows().size(), 1);
    }
    QCOMPARE(ImportBackupFile(Fixture("smses-quirks.xml"), store(), kKey).added, 5);
}

// Undo Last Load puts back the store an import changed: a snapshot is taken
// when an import adds to messages, and only then.
void TestBackupImport::snapshotOfWhatTheImportAddsTo() {
    // Made before the store exists and used to the end, so list() has to look again at each call
    // to show later snapshots.
    const StoreSnapshots snapshots = StoreSnapshots::Beside(store());
    // Into an empty store: nothing to keep.
    const QString first = write("first.xml", Smses("<sms address=\"5550100\" date=\"1\" "
                                                   "type=\"1\" body=\"first\"/>")
                                                 .toUtf8());
    QVERIFY(ImportBackupFile(first, store(), kKey).snapshot.isEmpty());
    QVERIFY(snapshots.list().isEmpty());

    const ImportReport report = ImportBackupFile(Fixture("smses-quirks.xml"), store(), kKey);
    QCOMPARE(report.added, 5);
    QCOMPARE(snapshots.list(), QStringList{report.snapshot});
    {
        // The copy opens with the store's own key and holds 1 message, not 6, so it was taken
        // before the five new rows went in.
        auto copy = Connection::Open(report.snapshot, kKey);
        QCOMPARE(MessageCount(*copy), 1);
    }
    // Adding nothing changes nothing: no snapshot pushes an older one out.
    QVERIFY(ImportBackupFile(Fixture("smses-quirks.xml"), store(), kKey).snapshot.isEmpty());
    QCOMPARE(snapshots.list().size(), 1);
}

// The search index keeps up with imported messages, whether it was complete
// before (its triggers index each row) or is built afterwards.
void TestBackupImport::importedMessagesAreSearchable() {
    // Counts the hits for a keyword through the index alone, after building it in steps of 100
    // until one reports it complete. If the cursor does not go through the index, the fetch loop
    // is not entered and the count is 0.
    const auto found = [this](const QString& keyword) {
        auto db = Connection::Open(store(), kKey);
        while (!BuildSearchIndexStep(*db, 100).complete) {
        }
        KeywordCursor cursor(*db, MessageScope::all(keyword));
        std::vector<qint64> ids;
        while (cursor.throughIndex() && !cursor.atEnd())
            cursor.fetch(*db, 100, ids);
        return ids.size();
    };
    seed({"5550200|12|1|stored|6"});
    QCOMPARE(found(QStringLiteral("stored")), size_t(1)); // the index is complete now
    const QString file = write("find.xml", Smses("<sms address=\"5550100\" date=\"1\" "
                                                 "type=\"1\" body=\"needle here\"/>")
                                               .toUtf8());
    QCOMPARE(ImportBackupFile(file, store(), kKey).added, 1);
    {
        // Asked before found() runs, because found() would finish an incomplete index itself and
        // hide that the import had left it so.
        auto db = Connection::Open(store(), kKey);
        QVERIFY(ReadSearchIndexState(*db).complete);
    }
    QCOMPARE(found(QStringLiteral("needle")), size_t(1));
    // Into a store the import makes, the index is built after it.
    RemoveStoreFiles(store());
    QCOMPARE(ImportBackupFile(file, store(), kKey).added, 1);
    QCOMPARE(found(QStringLiteral("needle")), size_t(1));
}

void TestBackupImport::theFirstFilterShowsEveryFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    QTest::newRow("SMS backup or message document") << "sms-2024.xml" << true;
    QTest::newRow("NDJSON export") << "messages.ndjson" << true;
    QTest::newRow("zipped NDJSON export") << "export.zip" << true;
    QTest::newRow("saved content query output") << "query.txt" << true;
    QTest::newRow("a spreadsheet is not offered") << "list.csv" << false;
}

void TestBackupImport::theFirstFilterShowsEveryFormat() {
    QFETCH(QString, name);
    QFETCH(bool, shown);
    const QStringList filters = ImportFileFilters();
    QVERIFY(filters.size() > 2);
    QCOMPARE(QDir::match(filters.front().section(QLatin1Char('('), 1).chopped(1), name), shown);
    QCOMPARE(filters.back(), QStringLiteral("All files (*)"));
}

QTEST_GUILESS_MAIN(TestBackupImport)
#include "TestBackupImport.moc"
