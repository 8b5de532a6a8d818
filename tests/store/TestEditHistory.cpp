// Undo and Redo of edits and deletes: each gives back the store exactly as
// it was, with the search index and the stored tree counts in step.
#include "StoreFixture.h"
#include "TempHome.h"
#include "store/EditHistory.h"
#include "store/MessageFilter.h"
#include "store/MessageScope.h"
#include "store/MmsTables.h"
#include "store/MmsWriter.h"
#include "store/SearchIndex.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoredCounts.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace trv;
using namespace storetest;

Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

// Every row of a statement as text, NULLs and value types told apart.
QStringList Rows(Connection& db, const QString& sql) {
    QStringList rows;
    Statement query = db.prepare(sql);
    while (query.step()) {
        QStringList fields;
        for (int c = 0; c < query.columnCount(); ++c)
            fields << (query.isNull(c) ? QStringLiteral("NULL") : query.text(c));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList Messages(Connection& db) {
    return Rows(db, QStringLiteral("select *, typeof(typeTag), typeof(ModifyTag) from SmsTable "
                                   "order by RecID"));
}

void Fill(Connection& db) {
    db.exec(QStringLiteral(
        "insert into SmsTable (ModifyTag, address, body, dateStr, dateOrgStr, idStr, read, "
        "threadId, typeTag) values "
        "(0, '+491', 'Hallo Anna', '2024-01-02 10:00:00', '1704189600000', '11', '1', '1', 1), "
        "(3, '+491', 'Zeppelin am Abend', '2024-01-03 11:00:00', '1704279600000', '12', '0', "
        "'1', 2), "
        "(0, '+492', 'Kuchen', '2024-02-01 09:30:00', null, null, null, '2', 1), "
        "(0, null, 'ohne Nummer', null, null, null, null, null, null)"));
}

void Execute(Connection& db, const QString& sql, qint64 recId) {
    Statement statement = db.prepare(sql);
    statement.bind(1, recId);
    statement.run();
}

void CheckIndexAndCounts(Connection& db) {
    QCOMPARE(Rows(db, QLatin1String(STORED_CONTACT_COUNT_SQL)),
             Rows(db, QLatin1String(CONTACT_COUNT_SQL)));
    QCOMPARE(Rows(db, QLatin1String(STORED_FOLDER_COUNT_SQL)),
             Rows(db, QLatin1String(FOLDER_COUNT_SQL)));
    while (!BuildSearchIndexStep(db, 2).complete) {
    }
    db.exec(
        QStringLiteral("insert into SmsSearch (SmsSearch, rank) values ('integrity-check', 1)"));
}

// Adds message 5, an MMS with a text, a picture of some size and two
// addresses.
void FillMms(Connection& db) {
    ensureMmsTables(db);
    db.exec(QStringLiteral(
        "insert into SmsTable (RecID, ModifyTag, address, body, dateStr, dateOrgStr, threadId, "
        "typeTag) values (5, 0, '+493', 'Schau mal', '2024-03-01 12:00:00', '1709294400000', "
        "'3', 1)"));
    QByteArray picture(300 * 1024, Qt::Uninitialized);
    QRandomGenerator(26).fillRange(reinterpret_cast<quint32*>(picture.data()),
                                   picture.size() / int(sizeof(quint32)));
    QBuffer bytes(&picture);
    bytes.open(QIODevice::ReadOnly);
    Transaction transaction(db);
    MmsWriter writer(db, 100 * 1024 * 1024);
    writer.writeHeader(5, {QStringLiteral("m-5"), QStringLiteral("Urlaub"), QStringLiteral("132")});
    writer.writeAddresses(
        5, {{QStringLiteral("+493"), MMS_ROLE_FROM}, {QStringLiteral("+494"), MMS_ROLE_TO}});
    MmsPart text;
    text.contentType = QStringLiteral("text/plain");
    text.text = QStringLiteral("Schau mal");
    writer.writePart(5, text);
    MmsPart image;
    image.seq = 1;
    image.contentType = QStringLiteral("image/jpeg");
    image.fileName = QStringLiteral("strand.jpg");
    image.size = picture.size();
    writer.writePart(5, image, &bytes);
    transaction.commit();
}

// Everything kept of the MMS beside its row but the parts' bytes.
QStringList MmsState(Connection& db) {
    return Rows(db, QStringLiteral("select * from MmsMessages order by RecID")) +
           Rows(db, QStringLiteral("select * from MmsAddresses order by RecID, role")) +
           Rows(db, QStringLiteral("select PartID, RecID, seq, contentType, name, fileName, "
                                   "charset, text, size, unreadable, length(data) from MmsParts "
                                   "order by PartID"));
}

QByteArray PartsSha1(Connection& db) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    Statement parts = db.prepare(QStringLiteral("select data from MmsParts order by PartID"));
    while (parts.step())
        hash.addData(parts.blob(0));
    return hash.result();
}

} // namespace

class TestEditHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void undoAndRedoGiveBackEachState_data();
    void undoAndRedoGiveBackEachState();
    void aNewChangeDropsWhatWasUndone();
    void aRefusedUndoChangesNothing();
    void anUndoneMmsDeleteGivesBackItsParts();
};

void TestEditHistory::undoAndRedoGiveBackEachState_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<std::vector<qint64>>("recIds");
    QTest::addColumn<int>("indexedRows"); // built before the change; -1: all
    QTest::addColumn<QString>("keyword"); // found again after the undo
    QTest::newRow("body edited") << QStringLiteral(
                                        "update SmsTable set body = 'neu' where RecID = ?")
                                 << std::vector<qint64>{2} << -1 << QStringLiteral("zeppelin");
    QTest::newRow("date edited")
        << QStringLiteral("update SmsTable set dateStr = '2030-01-01 00:00:00' where RecID = ?")
        << std::vector<qint64>{3} << -1 << QStringLiteral("kuchen");
    QTest::newRow("one deleted") << QStringLiteral("delete from SmsTable where RecID = ?")
                                 << std::vector<qint64>{2} << -1 << QStringLiteral("zeppelin");
    QTest::newRow("the last of a contact deleted")
        << QStringLiteral("delete from SmsTable where RecID = ?") << std::vector<qint64>{3} << -1
        << QStringLiteral("kuchen");
    QTest::newRow("deleted while the index is half built")
        << QStringLiteral("delete from SmsTable where RecID = ?") << std::vector<qint64>{2} << 2
        << QStringLiteral("zeppelin");
    QTest::newRow("deleted above the half-built index")
        << QStringLiteral("delete from SmsTable where RecID = ?") << std::vector<qint64>{3} << 2
        << QStringLiteral("kuchen");
    QTest::newRow("several deleted, NULLs kept")
        << QStringLiteral("delete from SmsTable where RecID = ?") << std::vector<qint64>{1, 4, 2}
        << -1 << QStringLiteral("ohne nummer");
}

void TestEditHistory::undoAndRedoGiveBackEachState() {
    QFETCH(QString, change);
    QFETCH(std::vector<qint64>, recIds);
    QFETCH(int, indexedRows);
    QFETCH(QString, keyword);
    TempHome home;
    Store store(nullptr, kKey);
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    QVERIFY(CreateDatabaseFile(path, kKey));
    store.open(path);
    Connection& db = store.connection();
    PrepareTables(db);
    Fill(db);
    if (indexedRows < 0) {
        while (!BuildSearchIndexStep(db, 2).complete) {
        }
    } else {
        QVERIFY(!BuildSearchIndexStep(db, indexedRows).complete);
    }
    const QStringList before = Messages(db);
    const QStringList countsBefore = Rows(db, QLatin1String(STORED_CONTACT_COUNT_SQL));

    UndoableChange made(db, QStringLiteral("the change"), recIds);
    for (qint64 recId : recIds)
        Execute(db, change, recId);
    made.recordAfter(db);
    const QStringList after = Messages(db);
    QVERIFY(after != before);
    EditHistory history;
    QSignalSpy changed(&history, &EditHistory::changed);
    history.push(std::move(made));
    QCOMPARE(history.undoDescription(), QStringLiteral("the change"));

    QVERIFY(history.undo(db));
    QCOMPARE(Messages(db), before);
    QCOMPARE(Rows(db, QLatin1String(STORED_CONTACT_COUNT_SQL)), countsBefore);
    QVERIFY(!history.canUndo());
    QCOMPARE(history.redoDescription(), QStringLiteral("the change"));
    CheckIndexAndCounts(db);
    // The index finds the message put back, and only where it is.
    const std::vector<qint64> found = ApplyFilter(db, MessageScope::all(keyword));
    QCOMPARE(found.size(), size_t(1));
    QVERIFY(std::find(recIds.begin(), recIds.end(), found.front()) != recIds.end());

    QVERIFY(history.redo(db));
    QCOMPARE(Messages(db), after);
    CheckIndexAndCounts(db);
    QVERIFY(!history.canRedo());
    QVERIFY(!history.redo(db));
    QCOMPARE(changed.count(), 3);
}

void TestEditHistory::aNewChangeDropsWhatWasUndone() {
    TempHome home;
    Store store(nullptr, kKey);
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    QVERIFY(CreateDatabaseFile(path, kKey));
    store.open(path);
    Connection& db = store.connection();
    PrepareTables(db);
    Fill(db);
    EditHistory history;
    QVERIFY(!history.undo(db));
    for (qint64 recId : {1, 2}) {
        UndoableChange made(db, QStringLiteral("delete %1").arg(recId), {recId});
        Execute(db, QStringLiteral("delete from SmsTable where RecID = ?"), recId);
        made.recordAfter(db);
        history.push(std::move(made));
    }
    QCOMPARE(history.undo(db)->description(), QStringLiteral("delete 2"));
    UndoableChange made(db, QStringLiteral("edit 3"), {3});
    Execute(db, QStringLiteral("update SmsTable set body = 'x' where RecID = ?"), 3);
    made.recordAfter(db);
    history.push(std::move(made));
    QVERIFY(!history.canRedo());
    QCOMPARE(history.undo(db)->description(), QStringLiteral("edit 3"));
    QCOMPARE(history.undo(db)->description(), QStringLiteral("delete 1"));
    QVERIFY(!history.canUndo());
    // Message 2 stays where the undo before the edit put it.
    QCOMPARE(Count(db, QStringLiteral("SmsTable")), 4);
    history.clear();
    QVERIFY(!history.canRedo());
}

void TestEditHistory::aRefusedUndoChangesNothing() {
    TempHome home;
    Store store(nullptr, kKey);
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    QVERIFY(CreateDatabaseFile(path, kKey));
    store.open(path);
    Connection& db = store.connection();
    PrepareTables(db);
    Fill(db);
    EditHistory history;
    UndoableChange made(db, QStringLiteral("delete two"), {1, 2});
    Execute(db, QStringLiteral("delete from SmsTable where RecID = ?"), 1);
    Execute(db, QStringLiteral("delete from SmsTable where RecID = ?"), 2);
    made.recordAfter(db);
    history.push(std::move(made));
    const QStringList deleted = Messages(db);
    // The second row is refused: the first must not come back alone.
    db.exec(QStringLiteral("create trigger refuse before insert on SmsTable when new.RecID = 2 "
                           "begin select raise(abort, 'refused'); end"));
    QVERIFY_THROWS_EXCEPTION(StoreError, history.undo(db));
    QCOMPARE(Messages(db), deleted);
    QVERIFY(history.canUndo());
    db.exec(QStringLiteral("drop trigger refuse"));
    QVERIFY(history.undo(db));
    QCOMPARE(Count(db, QStringLiteral("SmsTable")), 4);
}

QTEST_GUILESS_MAIN(TestEditHistory)
#include "TestEditHistory.moc"

void TestEditHistory::anUndoneMmsDeleteGivesBackItsParts() {
    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    QVERIFY(CreateDatabaseFile(path, kKey));
    {
        Store store(nullptr, kKey);
        store.open(path, Store::Role::Working);
        Connection& db = store.connection();
        PrepareTables(db);
        Fill(db);
        FillMms(db);
        // As an earlier build left it: its delete trigger took every MMS's
        // side rows along. Opening the store mends it.
        db.exec(QStringLiteral("drop table MmsSetAside"));
        db.exec(QStringLiteral("drop trigger MmsMessages_delete"));
        db.exec(QStringLiteral(
            "create trigger MmsMessages_delete after delete on SmsTable begin "
            "delete from MmsParts where RecID = old.RecID; delete from MmsAddresses where "
            "RecID = old.RecID; delete from MmsMessages where RecID = old.RecID; end"));
        ensureMmsTables(db);
        while (!BuildSearchIndexStep(db, 2).complete) {
        }
        const QStringList before = Messages(db);
        const QStringList mmsBefore = MmsState(db);
        const QByteArray sha1 = PartsSha1(db);
        QCOMPARE(Count(db, QStringLiteral("MmsParts")), 2);

        UndoableChange made(db, QStringLiteral("delete 5 and 1"), {5, 1});
        for (qint64 recId : {5, 1})
            Execute(db, QStringLiteral("delete from SmsTable where RecID = ?"), recId);
        made.recordAfter(db);
        const QStringList after = Messages(db);
        EditHistory history;
        history.push(std::move(made));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(history.undo(db));
            QCOMPARE(Messages(db), before);
            QCOMPARE(MmsState(db), mmsBefore);
            QCOMPARE(PartsSha1(db), sha1);
            CheckIndexAndCounts(db);
            QCOMPARE(ApplyFilter(db, MessageScope::all(QStringLiteral("schau"))),
                     std::vector<qint64>{5});
            QVERIFY(history.redo(db));
            QCOMPARE(Messages(db), after);
            CheckIndexAndCounts(db);
            QVERIFY(ApplyFilter(db, MessageScope::all(QStringLiteral("schau"))).empty());
        }
        history.clear();
    }
    // Closing the store drops what was kept for undo: no parts without a
    // message remain.
    Store store(nullptr, kKey);
    store.open(path, Store::Role::Working);
    Connection& db = store.connection();
    QCOMPARE(Count(db, QStringLiteral("MmsParts")), 0);
    QCOMPARE(Count(db, QStringLiteral("MmsAddresses")), 0);
    QCOMPARE(Count(db, QStringLiteral("MmsMessages")), 0);
    QCOMPARE(Count(db, QStringLiteral("MmsSetAside")), 0);
}
