/*
 * Checks that a keyword search through the trigram index returns the same messages, in the same
 * order, as testing each message with UnicodeLike. Expected() computes that reference result from
 * the table itself, and the tests compare it, or ids known from the corpus, with ApplyFilter and
 * KeywordCursor. One test reads two shared stores with the same corpus, one indexed and one not;
 * the others change or fill stores of their own. They cover edits after the build, a build
 * interrupted and resumed, and keywords too common for the index to pay off.
 */
#include "StoreFixture.h"
#include "TempHome.h"
#include "store/IndexedKeyword.h"
#include "store/MessageFilter.h"
#include "store/MessageScope.h"
#include "store/SearchIndex.h"
#include "store/SearchIndexBuilder.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"
#include "store/UnicodeLike.h"

#include <QSignalSpy>
#include <QTest>

using namespace trv;
using namespace storetest;

Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

// One row of SmsTable. The rows are inserted in corpus order into an empty table, so their RecIDs
// run from 1 to 19, and tests below name messages by these numbers; a new message belongs at the
// end, with the expected ids and counts adjusted. A null address is stored as SQL NULL.
struct Message {
    const char* address;
    const char* body;
    qint64 typeTag;
};

// Letter cases of many scripts, where simple case folding and the index's
// own folding could part ways.
const Message kCorpus[] = {
    {"+4915112345678", "Grüße aus München, bis Freitag!", 1},
    {"+4915112345678", "GRÜSSE AUS MÜNCHEN", 2},
    {"Anna", "Die Straße ist gesperrt", 1},
    {"ANNA", "DIE STRASSE IST GESPERRT", 1},
    {"+491700", "ẞTRAẞE in Versalien", 2},
    {"+905321112233", "İstanbul'da buluşalım mı?", 1},
    {"+905321112233", "ISTANBUL ve istanbul", 1},
    {"+905321112234", "Işık ılık, IŞIK", 2},
    {"+302101234567", "Καλησπέρα σας, ΟΔΥΣΣΕΥΣ", 1},
    {"+302101234567", "ο Οδυσσεύς και ο σοφός", 1},
    {"+74951234567", "Привет, как дела?", 2},
    {"+74951234567", "ПРИВЕТ из Москвы", 1},
    {"+97141234567", "مرحبا بك في دبي", 1},
    {"+81312345678", "東京で会いましょう 🎉", 1},
    {"+81312345678", "Party 🎉🎉 tonight", 3},
    {"+18005550100", "Your code is 123456, call 0800 123 4567", 1},
    {"+18005550100", "It is 5 \u212A outside, Gaſt", 2},
    {"%_%", "100% sure_thing", 1},
    {nullptr, "no address at all", 1},
};

QString Text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

void Fill(Connection& connection) {
    Statement insert =
        connection.prepare(QStringLiteral("insert into SmsTable (ModifyTag, address, body, "
                                          "typeTag, threadId) values (0, ?, ?, ?, '1')"));
    for (const Message& m : kCorpus) {
        // Bindings survive a reset in SQLite, so the null has to be bound explicitly; otherwise
        // the last message would take over the address "%_%" from the row before.
        if (m.address)
            insert.bind(1, Text(m.address));
        else
            insert.bindNull(1);
        insert.bind(2, Text(m.body)).bind(3, m.typeTag);
        insert.run();
        insert.reset();
    }
}

// What the search must return: the Unicode LIKE itself, outside the engine.
std::vector<qint64> Expected(Connection& connection, const QString& keyword,
                             std::optional<qint64> typeTag = std::nullopt) {
    // The keyword is not escaped, so a % or _ typed in it works as a wildcard here, as it must in
    // the search under test.
    const QString pattern = QLatin1Char('%') + keyword + QLatin1Char('%');
    std::vector<qint64> ids;
    Statement all =
        connection.prepare(QStringLiteral("select RecID, address, body, typeTag from SmsTable"));
    while (all.step()) {
        if (typeTag && all.int64(3) != *typeTag)
            continue;
        // One test for both columns, so a message that matches in address and body is listed once.
        // The tests compare the ids position by position, so the order of this scan counts too.
        if (UnicodeLike(pattern, all.text(1)) || UnicodeLike(pattern, all.text(2)))
            ids.push_back(all.int64(0));
    }
    return ids;
}

// A fresh store opened as a backup would be: no worker builds its index.
void OpenFresh(Store& store, const QString& path) {
    // The file has to be created with the key the Store was constructed with, and the tables must
    // exist before Fill can prepare its insert.
    QVERIFY(CreateDatabaseFile(path, kKey));
    store.open(path);
    PrepareTables(store.connection());
    Fill(store.connection());
}

// Small steps make even the 19 messages of the corpus take several rounds, so the places where one
// step ends and the next begins are covered as well.
void BuildAll(Connection& connection) {
    while (!BuildSearchIndexStep(connection, 4).complete) {
    }
}

} // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void sameResultAsTheScan_data();
    void sameResultAsTheScan();
    void changesKeepTheIndexInStep();
    void interruptedBuildGoesOn();
    void manyMessagesKeepTheScansResult_data();
    void manyMessagesKeepTheScansResult();

private:
    // The corpus twice: before its index is built, and after.
    TempHome home_;
    // Declared after home_, so both stores are destroyed before it.
    Store unbuilt_{nullptr, kKey};
    Store built_{nullptr, kKey};
};

void TestSearchIndex::initTestCase() {
    OpenFresh(unbuilt_, home_.file(QStringLiteral("unbuilt.mdb")));
    OpenFresh(built_, home_.file(QStringLiteral("built.mdb")));
    // Only built_ is indexed. unbuilt_ must stay as it is, since sameResultAsTheScan checks that
    // its index is incomplete.
    BuildAll(built_.connection());
}

void TestSearchIndex::sameResultAsTheScan_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("throughIndex");
    QTest::addColumn<int>("found");
    // The keyword also names the row. The bool says whether the index can serve the keyword, and
    // the number is counted by hand from the corpus.
    const auto row = [](const char* keyword, bool index, int found) {
        QTest::newRow(keyword) << QString::fromUtf8(keyword) << index << found;
    };
    row("münchen", true, 2);
    row("MÜNCHEN", true, 2);
    row("grüße", true, 1);
    row("straße", true, 1); // ß stays apart from "ss" and from ẞ
    row("STRASSE", true, 1);
    row("ẞTRAẞE", true, 1);
    row("istanbul", true, 1); // İ has no simple fold of its own
    row("İSTANBUL", true, 1);
    row("ılık", true, 1); // dotless ı stays apart from I
    row("IŞIK", true, 1);
    row("οδυσσευς", true, 1); // final sigma folds to sigma, the accent stays
    row("ΟΔΥΣΣΕΎΣ", true, 1);
    row("ΣΟΦΌΣ", true, 1);
    row("привет", true, 2);
    row("ПРИВЕТ ИЗ", true, 1);
    row("مرحبا", true, 1);
    row("東京で", true, 1);
    row("y 🎉🎉", true, 1);
    // Ten of the eleven match in the address, such as +905321112234; the message about the code
    // 123456 matches only in its body.
    row("234", true, 11); // digits inside numbers, the addresses' too
    row("0800 1", true, 1);
    row("5 k", true, 1);  // the Kelvin sign folds to k
    row("GAST", true, 1); // the long s folds to s
    // Found only in the addresses Anna and ANNA, so the index has to cover the address as well as
    // the body.
    row("nna", true, 2);
    // With the added % on both sides this asks for at least one character, which each of the 19
    // messages has.
    row("%_%", false, 19); // wildcards keep their meaning
    row("0%_s", false, 1);
    // The parts around the wildcards, "100" and "sure", are each long enough for a trigram, so the
    // index can still narrow the search. In "0%_s" above, neither part is.
    row("100%_sure", true, 1);
    // The three are Grüße, Straße and ẞTRAẞE.
    row("ß", false, 3); // too short for trigrams: read every message
    // Two characters, though four UTF-16 units in a QString: the length that decides about the
    // index is counted in characters. "y 🎉🎉" above has four and goes through it.
    row("🎉🎉", false, 1);
    // Five parts of a pattern would not help if each is a single letter: neither "a" nor "b" forms
    // a trigram. The matches are the messages with "aus München, bis", "İstanbul'da buluşalım" and
    // "ISTANBUL".
    row("a%b", false, 3);
    row("no such words", true, 0);
}

void TestSearchIndex::sameResultAsTheScan() {
    QFETCH(QString, keyword);
    QFETCH(bool, throughIndex);
    QFETCH(int, found);
    Connection& connection = built_.connection();
    const std::vector<qint64> expected = Expected(connection, keyword);
    // Guards the reference itself: if UnicodeLike and the index folded a letter wrongly in the
    // same way, comparing them with each other would not show it.
    QCOMPARE(int(expected.size()), found);
    // Before the build the search reads every message.
    QVERIFY(!ReadSearchIndexState(unbuilt_.connection()).complete);
    // The ids can be compared across the two stores because both were filled in the same order.
    QCOMPARE(ApplyFilter(unbuilt_.connection(), MessageScope::all(keyword)), expected);

    QCOMPARE(IndexPattern(keyword).has_value(), throughIndex);
    QVERIFY(ReadSearchIndexState(connection).complete);
    // The results alone would not tell whether the index was used, as a full read gives the same
    // ids. So the path is checked too, and it must agree with what IndexPattern says about the
    // keyword.
    QCOMPARE(KeywordCursor(connection, MessageScope::all(keyword)).throughIndex(), throughIndex);
    QCOMPARE(ApplyFilter(connection, MessageScope::all(keyword)), expected);
    QCOMPARE(ApplyFilter(built_, MessageScope::all(keyword)), expected);
    QCOMPARE(ApplyFilter(connection, MessageScope::folder(1, keyword)),
             Expected(connection, keyword, 1));
}

void TestSearchIndex::changesKeepTheIndexInStep() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenFresh(store, home.file(QStringLiteral("TrvData.mdb")));
    Connection& connection = store.connection();
    BuildAll(connection);
    const QString word = QStringLiteral("zeppelin");
    // The word must be absent at first, so that later hits can only come from the changes made
    // here.
    QVERIFY(ApplyFilter(connection, MessageScope::all(word)).empty());

    InsertSms(connection, QStringLiteral("Der ZEPPELIN kommt"));
    const qint64 added = connection.lastInsertRowId();
    QCOMPARE(ApplyFilter(connection, MessageScope::all(word)), std::vector<qint64>{added});
    // The insert must leave the index complete. If it did not, the searches could fall back to
    // reading each message and would pass without testing the index.
    QVERIFY(ReadSearchIndexState(connection).complete);

    Statement edit = connection.prepare(
        QStringLiteral("update SmsTable set body = 'ein Zeppelin' where RecID = 1"));
    edit.run();
    // The edited message comes first although it was changed last: results follow the RecID, not
    // the order of the changes.
    QCOMPARE(ApplyFilter(connection, MessageScope::all(word)), (std::vector<qint64>{1, added}));
    // The old text is out of the index too.
    QVERIFY(ApplyFilter(connection, MessageScope::all(QStringLiteral("Freitag"))).empty());

    Statement remove = connection.prepare(QStringLiteral("delete from SmsTable where RecID = ?"));
    remove.bind(1, added).run();
    QCOMPARE(ApplyFilter(connection, MessageScope::all(word)), std::vector<qint64>{1});
    // This insert adds no row. Naming the FTS5 table as a column is how FTS5 takes commands, and
    // rank 1 makes the check compare the index with the content table too, so entries left over
    // from the old texts make the statement fail.
    Statement check = connection.prepare(
        QStringLiteral("insert into SmsSearch (SmsSearch, rank) values ('integrity-check', 1)"));
    check.run();
}

void TestSearchIndex::interruptedBuildGoesOn() {
    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    {
        Store store(nullptr, kKey);
        OpenFresh(store, path);
        // Stops after 7 of the 19 messages. The end of this block then destroys the store, leaving
        // a half-built index in the file.
        const SearchIndexState half = BuildSearchIndexStep(store.connection(), 7);
        QVERIFY(!half.complete);
        QCOMPARE(half.builtTo, 7);
        QVERIFY(half.percent() > 0 && half.percent() < 100);
        // Changes meanwhile: one row in the index, one above it.
        Statement edit = store.connection().prepare(
            QStringLiteral("update SmsTable set body = 'Marmelade' where RecID in (3, 12)"));
        // RecID 3 is at or below builtTo, so its index entry has to be replaced now; 12 is still
        // to come, and the build must later pick up its new text just once.
        edit.run();
        InsertSms(store.connection(), QStringLiteral("Marmelade am Ende"));
    }
    // The working store goes on building on a worker of its own.
    Store store(nullptr, kKey);
    // The spy has to be connected before the store is opened, because opening starts the worker
    // and a signal sent earlier would be missed.
    QSignalSpy finished(&store.searchIndexBuilder(), &SearchIndexBuilder::finished);
    OpenWorkingDatabase(store, path);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    Connection& connection = store.connection();
    const SearchIndexState done = ReadSearchIndexState(connection);
    QVERIFY(done.complete);
    QCOMPARE(done.percent(), 100);
    // The edited messages 3 and 12, and the one inserted after the 19 of the corpus.
    QCOMPARE(ApplyFilter(connection, MessageScope::all(QStringLiteral("marmelade"))),
             (std::vector<qint64>{3, 12, 20}));
    // Message 12 also held this word before its edit, so finding it here would mean that the old
    // text was indexed.
    QCOMPARE(ApplyFilter(connection, MessageScope::all(QStringLiteral("привет"))),
             std::vector<qint64>{11});
    Statement check = connection.prepare(
        QStringLiteral("insert into SmsSearch (SmsSearch, rank) values ('integrity-check', 1)"));
    check.run();
}

void TestSearchIndex::manyMessagesKeepTheScansResult_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<qint64>("folder"); // 0: every message
    QTest::addColumn<int>("found");
    // Whether the cursor still uses the index after its last fetch; each row starts out using it.
    QTest::addColumn<bool>("indexToTheEnd");
    // Half the messages hold "commonplace": its trigrams are left out of
    // the look-up of a keyword with rarer ones, whose messages holding only
    // those ("bigbacon xyzq") must still be dropped.
    QTest::newRow("common trigrams beside rare ones") << "COMMON XYZQ" << 0LL << 3 << true;
    QTest::newRow("the same in a folder") << "COMMON XYZQ" << 1LL << 2 << true;
    QTest::newRow("only the rare part") << "n xyzq" << 0LL << 5 << true;
    // The word stands in 3000 messages, but only the one for i = 4002 has the number after it.
    QTest::newRow("every trigram common, few matches") << "commonplace 4002" << 0LL << 1 << true;
    // Found in half the messages: read message by message once that is
    // clear, also where the folder holds none of them.
    QTest::newRow("a keyword in half the messages") << "commonplace" << 0LL << 3000 << false;
    QTest::newRow("the same in a folder without it") << "commonplace" << 2LL << 0 << false;
}

void TestSearchIndex::manyMessagesKeepTheScansResult() {
    QFETCH(QString, keyword);
    QFETCH(qint64, folder);
    QFETCH(int, found);
    QFETCH(bool, indexToTheEnd);
    TempHome home;
    Store store(nullptr, kKey);
    QVERIFY(CreateDatabaseFile(home.file(QStringLiteral("TrvData.mdb")), kKey));
    store.open(home.file(QStringLiteral("TrvData.mdb")));
    Connection& connection = store.connection();
    PrepareTables(connection);
    {
        // One transaction for all 6005 inserts, so that they are not committed one by one. It ends
        // before the index is built.
        Transaction transaction(connection);
        Statement insert = connection.prepare(QStringLiteral(
            "insert into SmsTable (ModifyTag, address, body, typeTag, threadId) values (0, ?, ?, "
            "?, '1')"));
        const auto add = [&](const QString& address, const QString& body, qint64 typeTag) {
            insert.bind(1, address).bind(2, body).bind(3, typeTag);
            insert.run();
            insert.reset();
        };
        for (int i = 0; i < 6000; ++i) {
            if (i % 2)
                add(QStringLiteral("+4915%1").arg(i), QStringLiteral("other %1").arg(i), 2);
            else
                add(QStringLiteral("+4915%1").arg(i), QStringLiteral("commonplace %1").arg(i), 1);
            // These few messages lie far apart, so matches turn up early and late in the table.
            // The last line files i = 200 and 3000 in folder 1 and i = 5999 in folder 2, which
            // gives 3 matches overall and 2 in folder 1.
            if (i == 100 || i == 5000)
                add(QStringLiteral("+4916"), QStringLiteral("bigbacon xyzq"), 2);
            if (i == 200 || i == 3000 || i == 5999)
                add(QStringLiteral("+4917"), QStringLiteral("so Common xyzq!"), 1 + i % 2);
        }
        transaction.commit();
    }
    BuildAll(connection);
    const MessageScope scope =
        folder ? MessageScope::folder(folder, keyword) : MessageScope::all(keyword);
    const std::vector<qint64> expected =
        Expected(connection, keyword, folder ? std::optional(folder) : std::nullopt);
    QCOMPARE(int(expected.size()), found);

    KeywordCursor cursor(connection, scope);
    QVERIFY(cursor.throughIndex());
    std::vector<qint64> ids;
    // The result is collected in two parts, a small fetch and then the rest, into one list.
    // Together they must equal the scan, with no id lost or repeated where they meet, even if the
    // cursor leaves the index on the way.
    cursor.fetch(connection, 3, ids);
    cursor.fetchRest(store, ids);
    QVERIFY(cursor.atEnd());
    QCOMPARE(ids, expected);
    // For "commonplace" this has turned false since the check above: the cursor gave up the index
    // while fetching.
    QCOMPARE(cursor.throughIndex(), indexToTheEnd);
    QCOMPARE(ApplyFilter(connection, scope), expected);
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "TestSearchIndex.moc"
