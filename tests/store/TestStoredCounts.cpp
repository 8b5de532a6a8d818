// The counts the store keeps beside SmsTable must always equal the counts
// of the messages themselves, whatever changes them.
#include "StoreFixture.h"
#include "store/Store.h"
#include "store/StoredCounts.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"

#include <QTemporaryDir>
#include <QTest>

using namespace trv;
using namespace storetest;

namespace {

// Each row of a count statement as one text line, in the statement's order.
QStringList Rows(Connection& db, const char* sql) {
    QStringList rows;
    Statement query = db.prepare(QLatin1String(sql));
    while (query.step()) {
        QStringList fields;
        // NULL is written as the word NULL, so it stays distinct from an empty text. Three columns
        // are read whichever count statement runs.
        for (int column = 0; column < 3; ++column)
            fields << (query.isNull(column) ? QStringLiteral("NULL") : query.text(column));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Messages of three threads, one with two addresses, and NULLs where the
// phone left fields out.
void Fill(Connection& db) {
    // Seven messages: three in thread 1, one in thread 2, two in thread 3 and one with neither
    // thread, address nor folder. The expected rows below are worked out from these.
    db.exec(QStringLiteral(
        "insert into SmsTable (ModifyTag, address, body, threadId, typeTag) values "
        "(0, '+491', 'a', '1', 1), (0, '+491', 'b', '1', 2), (0, '0049 1', 'c', '1', 1), "
        "(0, '+492', 'd', '2', 1), (0, null, 'e', null, null), (0, '+493', 'f', '3', 7), "
        "(0, '+493', 'g', '3', 6)"));
}

} // namespace

// The cases depend on one another through store_: the change cases must leave it as Fill made it,
// and the re-opening cases damage it for good.
class TestStoredCounts : public QObject {
    Q_OBJECT

private slots:
    // One store for every case: each change below runs in a transaction
    // that is rolled back after it, the re-opening cases come last.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("TrvData.mdb"));
        store_ = std::make_unique<Store>(nullptr, kKey);
        OpenWorkingDatabase(*store_, path_);
        PrepareTables(store_->connection());
        // Filling has to follow PrepareTables, which leaves SmsTable empty, as the case "the table
        // made anew" shows.
        Fill(store_->connection());
    }
    void cleanupTestCase() { store_.reset(); }

    void countsFollowEveryChange_data();
    void countsFollowEveryChange();
    void aStoreWithoutCountsGetsThemFilledAtOpen_data();
    void aStoreWithoutCountsGetsThemFilledAtOpen();

private:
    // Declared before store_ and so destroyed after it: the folder is removed only once the store
    // object is gone.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Store> store_;
};

void TestStoredCounts::countsFollowEveryChange_data() {
    QTest::addColumn<QStringList>("statements");
    // Each line reads address|count|thread, in thread order with the NULL thread first. Thread 1
    // holds +491 twice and 0049 1 once, and is listed as 0049 1|3|1.
    QTest::addColumn<QStringList>("expectedContacts");
    const auto rows = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* s : list)
            out << QString::fromUtf8(s);
        return out;
    };
    QTest::newRow("inserted, NULLs included")
        << QStringList() << rows({"NULL|1|NULL", "0049 1|3|1", "+492|1|2", "+493|2|3"});
    // Thread 1 drops from 3 to 2 and its listed address changes to +491, so a kept address must be
    // found again, not only its number lowered.
    QTest::newRow("the last message of an address deleted")
        << rows({"delete from SmsTable where address = '0049 1'"})
        << rows({"NULL|1|NULL", "+491|2|1", "+492|1|2", "+493|2|3"});
    // One update touches two threads: thread 1 goes from 3 to 2, thread 2 from 1 to 2.
    QTest::newRow("moved to another thread, address and folder")
        << rows({"update SmsTable set threadId = '2', address = '+492', typeTag = 3 "
                 "where body = 'a'"})
        << rows({"NULL|1|NULL", "0049 1|2|1", "+492|2|2", "+493|2|3"});
    // Message e leaves the NULL thread, whose row must vanish, and opens thread 4. Message d keeps
    // thread 2 but loses its address.
    QTest::newRow("a NULL field set, and a field set to NULL")
        << rows({"update SmsTable set threadId = '4', typeTag = 2 where body = 'e'",
                 "update SmsTable set address = null where body = 'd'"})
        << rows({"0049 1|3|1", "NULL|1|2", "+493|2|3", "NULL|1|4"});
    QTest::newRow("a body edited, counts unchanged")
        << rows({"update SmsTable set body = 'edited' where body = 'b'"})
        << rows({"NULL|1|NULL", "0049 1|3|1", "+492|1|2", "+493|2|3"});
    QTest::newRow("everything deleted") << rows({"delete from SmsTable"}) << QStringList();
    // The savepoint nests inside the transaction the test opens, so the counts must come back
    // together with the deleted messages.
    QTest::newRow("a change rolled back")
        << rows({"savepoint s", "delete from SmsTable where threadId = '1'", "rollback to s",
                 "release s"})
        << rows({"NULL|1|NULL", "0049 1|3|1", "+492|1|2", "+493|2|3"});
    // The text --recreate is a marker and not SQL; the test calls PrepareTables when it meets it.
    QTest::newRow("the table made anew") << rows({"--recreate"}) << QStringList();
}

void TestStoredCounts::countsFollowEveryChange() {
    QFETCH(QStringList, statements);
    QFETCH(QStringList, expectedContacts);
    Connection& db = store_->connection();
    db.exec(QStringLiteral("begin"));
    // QVERIFY and QCOMPARE return from the function on failure. The destructor rolls back on that
    // path too, so a failed case does not spoil the next one.
    struct RollBack {
        Connection& db;
        ~RollBack() { db.exec(QStringLiteral("rollback")); }
    } rollBack{db};
    for (const QString& sql : statements) {
        if (sql == QLatin1String("--recreate"))
            PrepareTables(db);
        else
            db.exec(sql);
    }
    QVERIFY(HasStoredCounts(db));
    QCOMPARE(Rows(db, STORED_CONTACT_COUNT_SQL), Rows(db, CONTACT_COUNT_SQL));
    QCOMPARE(Rows(db, STORED_FOLDER_COUNT_SQL), Rows(db, FOLDER_COUNT_SQL));
    // Comparing with fixed text as well catches an error that the stored and the counting
    // statement would share.
    QCOMPARE(Rows(db, STORED_CONTACT_COUNT_SQL), expectedContacts);
    // The tree reads the kept counts.
    const TreeCounts tree = ReadTreeCounts(*store_);
    QCOMPARE(qsizetype(tree.contacts.size()), expectedContacts.size());
}

void TestStoredCounts::aStoreWithoutCountsGetsThemFilledAtOpen_data() {
    QTest::addColumn<QString>("damage");
    // A store from before the counts, and one whose SmsTable an older build
    // re-created, which took the triggers with it and left stale counts.
    QTest::newRow("no count tables")
        << QStringLiteral("drop table SmsThreadCounts; drop table SmsFolderCounts");
    // The triggers go first, so deleting a, c and d leaves the kept counts at seven messages while
    // four remain. This case starts from the store that the case before it had repaired.
    QTest::newRow("tables without triggers")
        << QStringLiteral("drop trigger SmsCounts_insert; drop trigger SmsCounts_delete; "
                          "drop trigger SmsCounts_update; delete from SmsTable where typeTag = 1");
}

void TestStoredCounts::aStoreWithoutCountsGetsThemFilledAtOpen() {
    QFETCH(QString, damage);
    Connection& db = store_->connection();
    db.exec(damage);
    QVERIFY(!HasStoredCounts(db));
    // Without kept counts the tree counts the messages.
    const TreeCounts counted = ReadTreeCounts(*store_);

    // Nothing between close and open touches the counts, so opening alone has to restore them. The
    // connection is fetched anew afterwards.
    store_->close();
    store_->open(path_, Store::Role::Working);
    Connection& reopened = store_->connection();
    QVERIFY(HasStoredCounts(reopened));
    QCOMPARE(Rows(reopened, STORED_CONTACT_COUNT_SQL), Rows(reopened, CONTACT_COUNT_SQL));
    QCOMPARE(Rows(reopened, STORED_FOLDER_COUNT_SQL), Rows(reopened, FOLDER_COUNT_SQL));
    const TreeCounts kept = ReadTreeCounts(*store_);
    QCOMPARE(kept.folders, counted.folders);
    QCOMPARE(kept.contacts.size(), counted.contacts.size());
}

QTEST_GUILESS_MAIN(TestStoredCounts)
#include "TestStoredCounts.moc"
