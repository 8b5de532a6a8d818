/*
 * Checks how the store is searched, counted, listed and sorted. init() gives each test a new store
 * with the six messages of MakeStore(); tests that need other rows call PrepareTables(), which
 * leaves the message table empty, and insert their own. The expected list often comes from
 * IdsWhere(), one plain statement, and is compared with what ApplyFilter(), MessageList and the
 * cursors hand out, at once or in pieces. The chunk tests take their row counts from the classes'
 * own limits, so that lists run past their first rows.
 */
#include "BrowserFixture.h"
#include "TempHome.h"
#include "store/MessageFilter.h"
#include "store/MessageList.h"
#include "store/MessageListCursor.h"
#include "store/MessageRowReader.h"
#include "store/MessageRowWriter.h"
#include "store/Schema.h"
#include "store/SearchIndex.h"
#include "store/SearchIndexBuilder.h"
#include "store/SortedListCursor.h"
#include "store/StoreError.h"
#include "store/TreeCounts.h"
#include "store/UnicodeLike.h"

#include <QSignalSpy>
#include <QTest>

using namespace trv;
using namespace browsertest;

using Ids = std::vector<qint64>;
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(std::optional<char32_t>)
Q_DECLARE_METATYPE(trv::MessageScope)
Q_DECLARE_METATYPE(trv::MessageOrder)

namespace {

// Type tags as a store may hold them: NULL, text and tags outside 1-6 mixed
// in, so that no index lists the store in RecID order.
QVariant MixedTag(int i) {
    // 7 and 9 have no common factor, so nine consecutive i run through the cases 0 to 8 once each:
    // one NULL, one text, two 2s, one 6, one 0 and three 1s. For example i = 1 gives 7, which is
    // tag 1, and i = 2 gives 14 % 9 = 5, which is tag 0. Folder 2 therefore gets two of every nine
    // messages.
    switch (i * 7 % 9) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("x");
    case 2:
    case 3:
        return 2;
    case 4:
        return 6;
    case 5:
        return 0;
    default:
        return 1;
    }
}

// The null test comes first, since an empty QVariant has no useful type to ask for. Text is bound
// as text, so "x" reaches the column as a string and not as the 0 that toInt() would make of it.
void BindTag(Statement& insert, int index, const QVariant& tag) {
    if (tag.isNull())
        insert.bindNull(index);
    else if (tag.typeId() == QMetaType::QString)
        insert.bind(index, tag.toString());
    else
        insert.bind(index, qint64(tag.toInt()));
}

// count messages in three threads; thread "t0" has two addresses and none.
// manyTags gives seventy different type tags instead of the mixed ones.
void InsertVaried(Connection& connection, int count, bool manyTags) {
    Transaction transaction(connection);
    Statement insert = connection.prepare(QStringLiteral(
        "insert into SmsTable (address, body, threadId, typeTag) values (?, 'b', ?, ?)"));
    for (int i = 0; i < count; ++i) {
        insert.reset();
        // Threads repeat every 3 rows and addresses every 4, so twelve rows cover every pairing.
        // Thread t0 is i = 0, 3, 6 and 9, with the addresses +0, +1, +2 and NULL in that order.
        const int thread = i * 5 % 3;
        const int address = i * 11 % 4;
        address == 3 ? insert.bindNull(1) : insert.bind(1, QStringLiteral("+%1").arg(address));
        insert.bind(2, QStringLiteral("t%1").arg(thread));
        // 13 and 70 have no common factor, so seventy consecutive rows get seventy different tags,
        // 100 to 169.
        const QVariant tag = manyTags ? QVariant(100 + i * 13 % 70) : MixedTag(i);
        BindTag(insert, 3, tag);
        insert.run();
    }
    transaction.commit();
}

// count messages for the sorted lists: few dates, so many ties, and some
// messages without a date; addresses, threads and type tags as
// InsertVaried's; every third body holds "key".
void InsertSortable(Connection& connection, int count) {
    Transaction transaction(connection);
    Statement insert = connection.prepare(
        QStringLiteral("insert into SmsTable (address, body, dateStr, threadId, typeTag) "
                       "values (?, ?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        insert.reset();
        const int address = i * 11 % 4;
        address == 3 ? insert.bindNull(1) : insert.bind(1, QStringLiteral("+%1").arg(address));
        // i % 3 == 0 is also the condition for thread t0 below, so the bodies with "key" all lie
        // in that thread.
        insert.bind(2, i % 3 == 0 ? QStringLiteral("a key %1").arg(i) : QStringLiteral("b"));
        // i * 7 % 28 is 0, 7, 14 or 21, so the dates are the 1st, 8th, 15th and 22nd of January
        // 2020, written with two digits so that text order is date order. Rows 0, 23, 46 and so on
        // have no date.
        if (i % 23 == 0)
            insert.bindNull(3);
        else
            insert.bind(
                3,
                QStringLiteral("2020-01-%1 10:00:00").arg(1 + i * 7 % 28, 2, 10, QLatin1Char('0')));
        insert.bind(4, QStringLiteral("t%1").arg(i * 5 % 3));
        BindTag(insert, 5, MixedTag(i));
        insert.run();
    }
    transaction.commit();
}

// The reference answer for the lists. condition and order are pasted into the SQL, so they must be
// fixed text from the tests. Both go in with one arg() call, which does not search the inserted
// condition for place markers again.
Ids IdsWhere(Connection& connection, const QString& condition,
             const QString& order = QStringLiteral("RecID")) {
    Ids ids;
    Statement query = connection.prepare(
        QStringLiteral("select RecID from SmsTable where %1 order by %2").arg(condition, order));
    while (query.step())
        ids.push_back(query.int64(0));
    return ids;
}

} // namespace

class TestBrowserStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void likeFoldsEveryScript_data();
    void likeFoldsEveryScript();
    void sqlLikeIsTheFoldingOne();
    void treeCounts();
    void treeCountsOfAnEmptyStore();
    void filterByScopeAndKeyword_data();
    void filterByScopeAndKeyword();
    void listReadsRowsLazilyAcrossBlocks();
    void listWritesBodyAndDateAndDeletes();
    void listsInRecIdOrderChunkByChunk_data();
    void listsInRecIdOrderChunkByChunk();
    void searchOnTwoThreadsFindsWhatOneFinds();
    void keywordSearchIsListedAsFound_data();
    void keywordSearchIsListedAsFound();
    void listsSortedChunkByChunk_data();
    void listsSortedChunkByChunk();
    void sortedChunksReadAnIndexNotATempTree();
    void personScopeListsEveryThread_data();
    void personScopeListsEveryThread();
    void sortIndexesAddedWhenOpenedWritable();

private:
    // Declared first so that it outlives store_, whose file lies in this folder; cleanup() keeps
    // the same order and resets the store first.
    std::unique_ptr<TempHome> home_;
    std::unique_ptr<Store> store_;
};

void TestBrowserStore::init() {
    home_ = std::make_unique<TempHome>();
    store_ = std::make_unique<Store>(nullptr, kKey);
    MakeStore(*store_, home_->file(QStringLiteral("TrvData.mdb")));
}

void TestBrowserStore::cleanup() {
    store_.reset();
    home_.reset();
}

void TestBrowserStore::likeFoldsEveryScript_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<char32_t>>("escape");
    QTest::addColumn<bool>("match");
    const std::optional<char32_t> none;
    QTest::newRow("Latin in other case") << "%HELLO%"
                                         << "say hello" << none << true;
    QTest::newRow("Cyrillic in other case") << "%привет%"
                                            << "ПРИВЕТ МИР" << none << true;
    QTest::newRow("Greek with accents in other case") << "%κόσμε%"
                                                      << "ΚΌΣΜΕ" << none << true;
    QTest::newRow("accented Latin in other case") << "%é%"
                                                  << "CAFÉ" << none << true;
    QTest::newRow("a different letter does not match") << "%привет%"
                                                       << "пока" << none << false;
    QTest::newRow("underscore is one character") << "a_c"
                                                 << "aXc" << none << true;
    QTest::newRow("underscore needs a character") << "a_c"
                                                  << "ac" << none << false;
    // The emoji is two UTF-16 units in a QString, yet _ has to take it as one character.
    QTest::newRow("underscore takes a whole emoji") << "_"
                                                    << "😀" << none << true;
    QTest::newRow("percent takes any run") << "a%c"
                                           << "abbbc" << none << true;
    QTest::newRow("without percent the whole text must match") << "abc"
                                                               << "abcd" << none << false;
    // Behind the C++ escaping the pattern is 100\%, so the text must end in a real percent sign;
    // the next row shows that 1000 does not match it.
    QTest::newRow("an escaped percent is a percent") << "100\\%"
                                                     << "100%" << std::optional(U'\\') << true;
    QTest::newRow("an escaped percent is no wildcard") << "100\\%"
                                                       << "1000" << std::optional(U'\\') << false;
    QTest::newRow("back-tracking over several runs") << "%a%b%c"
                                                     << "xaybzc" << none << true;
    QTest::newRow("long mixed-case ASCII on either side of other scripts")
        << "%ROUTE-66 ÜBER%"
        << "Take the Route-66 über Nacht, THE ROUTE-66 ÜBER ALLES" << none << true;
    // Ⱥ and Ⱦ take two bytes each in UTF-8 and their small letters three, so a text of four bytes
    // has to match a pattern whose letters take six. A check on byte length would turn it away.
    QTest::newRow("a letter folding into a longer UTF-8 form") << "%ⱥⱦ%"
                                                               << "ȺȾ" << none << true;
    // The first Kelvin sign is a false start, followed by a; the match begins at the second one. A
    // search for the ASCII letters k and K alone would find neither.
    QTest::newRow("the Kelvin sign folds to an ASCII k") << "%kilo%"
                                                         << "\u212Aa \u212AILO" << none << true;
}

void TestBrowserStore::likeFoldsEveryScript() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(std::optional<char32_t>, escape);
    QFETCH(bool, match);
    QCOMPARE(UnicodeLike(pattern, text, escape), match);
}

void TestBrowserStore::sqlLikeIsTheFoldingOne() {
    // SQLite's built-in LIKE folds ASCII letters alone, so the first column would be 0 with it. A
    // null pattern gives null. In the third column !% stands for a plain percent sign, which ab
    // lacks. In the fourth the escaped underscore matches, so "not like" gives 0.
    Statement query = store_->connection().prepare(
        QStringLiteral("select 'ΑΒΓ' like 'αβγ', 'x' like null, 'ab' like 'a!%' escape '!', "
                       "'sqlite_x' not like 'sqlite\\_%' escape '\\'"));
    QVERIFY(query.step());
    QCOMPARE(query.int64(0), 1);
    QVERIFY(query.isNull(1));
    QCOMPARE(query.int64(2), 0);
    QCOMPARE(query.int64(3), 0);
    // A connection a worker opens gets it too.
    auto other = store_->openConnection();
    // SQL functions belong to one SQLite connection, so the replacement has to be registered again
    // for each connection that is opened.
    Statement again = other->prepare(QStringLiteral("select 'ПРИВЕТ' like 'привет'"));
    QVERIFY(again.step());
    QCOMPARE(again.int64(0), 1);
}

void TestBrowserStore::treeCounts() {
    std::vector<ContactCount> contacts = ReadContactCounts(store_->connection());
    std::sort(contacts.begin(), contacts.end(),
              [](const auto& a, const auto& b) { return a.threadId < b.threadId; });
    QCOMPARE(contacts.size(), size_t(4));
    // A thread with two addresses is named by the greatest one.
    QCOMPARE(contacts[0].address, QStringLiteral("+4999"));
    QCOMPARE(contacts[0].num, 2);
    QCOMPARE(contacts[3].threadId, QStringLiteral("4"));
    QCOMPARE(contacts[3].num, 2);
    // Type tags 0 and 7 are in their contact but in no folder.
    const std::array<qint32, 6> folders = ReadFolderCounts(store_->connection());
    // Index 0 stands for type tag 1 and index 5 for tag 6. The sum is 4 of the six messages; the
    // two others carry the tags 0 and 7.
    QCOMPARE(folders, (std::array<qint32, 6>{2, 1, 0, 0, 0, 1}));
    // Both at once, the folders read by a helper thread: the same counts.
    const TreeCounts both = ReadTreeCounts(*store_);
    QCOMPARE(both.folders, folders);
    QCOMPARE(both.contacts.size(), contacts.size());
}

void TestBrowserStore::treeCountsOfAnEmptyStore() {
    // After this the tables exist but hold no message, not even those from init(). The counts must
    // then be an empty list and six zeros, not an error.
    PrepareTables(store_->connection());
    QVERIFY(ReadContactCounts(store_->connection()).empty());
    QCOMPARE(ReadFolderCounts(store_->connection()), (std::array<qint32, 6>{}));
}

void TestBrowserStore::filterByScopeAndKeyword_data() {
    QTest::addColumn<MessageScope>("scope");
    QTest::addColumn<Ids>("expected");
    const Ids all{1, 2, 3, 4, 5, 6};
    const auto any = [](const char* keyword) {
        return MessageScope::all(QString::fromUtf8(keyword));
    };
    QTest::newRow("all lists everything") << MessageScope::all() << all;
    QTest::newRow("Inbox lists type 1") << MessageScope::folder(1) << Ids{1, 3};
    QTest::newRow("Queued lists type 6") << MessageScope::folder(6) << Ids{4};
    QTest::newRow("a thread whatever the address") << MessageScope::thread("1") << Ids{1, 2};
    QTest::newRow("a Latin keyword in other case") << any("hello") << Ids{1};
    QTest::newRow("a Cyrillic keyword in other case") << any("привет") << Ids{3};
    QTest::newRow("a Greek keyword in other case") << any("κόσμε") << Ids{4};
    // The keyword is looked for in the address as well as in the body.
    QTest::newRow("a keyword found in the number") << any("+49") << Ids{1, 2};
    QTest::newRow("a keyword with double quotes") << any("\"quoted\"") << Ids{5};
    QTest::newRow("a keyword with an apostrophe") << any("it's") << Ids{5};
    QTest::newRow("an injection attempt is only text")
        << any("'; delete from SmsTable; --") << Ids{};
    // The keyword serves as a LIKE pattern, so % and _ in it still work as wildcards: 100_p needs
    // exactly one character between 100 and p, which message 6 alone has.
    QTest::newRow("percent keeps its pattern meaning") << any("100%") << Ids{5, 6};
    QTest::newRow("underscore keeps its pattern meaning") << any("100_p") << Ids{6};
    QTest::newRow("spaces are part of the keyword") << any("see you") << Ids{2};
    QTest::newRow("folder and keyword together")
        << MessageScope::folder(1, QStringLiteral("ПРИВЕТ")) << Ids{3};
    // "tomorrow" is in message 2, but folder 1 holds messages 1 and 3, so scope and keyword must
    // both apply.
    QTest::newRow("a keyword found nowhere")
        << MessageScope::folder(1, QStringLiteral("tomorrow")) << Ids{};
}

void TestBrowserStore::filterByScopeAndKeyword() {
    QFETCH(MessageScope, scope);
    QFETCH(Ids, expected);
    Ids found = ApplyFilter(store_->connection(), scope);
    std::sort(found.begin(), found.end());
    QCOMPARE(found, expected);
    // Still six messages after each search, so a keyword with SQL in it has been treated as a
    // value.
    QCOMPARE(ApplyFilter(store_->connection(), MessageScope::all()).size(), size_t(6));
}

void TestBrowserStore::listReadsRowsLazilyAcrossBlocks() {
    PrepareTables(store_->connection());
    seed::GeneratePhone(store_->connection(), 700, 5);
    MessageList list(*store_);
    QVERIFY(!list.isOpen());
    list.open(MessageScope::all());
    // Checked straight after open(), so 700 must stay within the rows that open() lists before any
    // fetchMore().
    QCOMPARE(list.count(), 700);
    // Jumping about reads the right rows from every block, in list order.
    for (int row : {0, 699, 64, 63, 300, 1, 650, 128, 5}) {
        QCOMPARE(list.row(row).recId, list.recId(row));
        QVERIFY(!list.row(row).body.isEmpty());
    }
    // A message deleted by someone else reads as an empty row.
    const qint64 gone = list.recId(400);
    DeleteMessage(store_->connection(), gone);
    QCOMPARE(list.row(400).recId, gone);
    QVERIFY(list.row(400).body.isEmpty());
    QCOMPARE(list.row(401).recId, list.recId(401));
    QVERIFY(!list.row(401).body.isEmpty());
}

void TestBrowserStore::listWritesBodyAndDateAndDeletes() {
    MessageList list(*store_);
    list.open(MessageScope::folder(1));
    QCOMPARE(list.recIds(), (std::vector<qint64>{1, 3}));
    // Reads row 0 before it is changed, so that the check after setBody() would catch a stale copy
    // of the row.
    list.row(0);
    list.setBody(0, QStringLiteral("two\r\nlines"));
    list.setDateStr(1, QStringLiteral("2020-01-01 00:00:00"));
    QCOMPARE(list.row(0).body, QStringLiteral("two\r\nlines"));
    list.remove(0);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.row(0).recId, 3);

    // The reader goes to the store itself, past the list, to show that the edits were written. It
    // is asked for three ids and passes over the missing one without handing out an empty row.
    MessageRowReader reader(store_->connection(), {1, 2, 3});
    MessageRow row;
    QVERIFY(reader.next(row));
    QCOMPARE(row.recId, 2); // 1 is gone
    QCOMPARE(row.body, QStringLiteral("see you tomorrow"));
    QVERIFY(reader.next(row));
    QCOMPARE(row.dateStr, QStringLiteral("2020-01-01 00:00:00"));
    QCOMPARE(row.body, QStringLiteral("ПРИВЕТ как дела"));
    QCOMPARE(row.modifyTag, 0);
    QVERIFY(!reader.next(row));
}

void TestBrowserStore::personScopeListsEveryThread_data() {
    QTest::addColumn<MessageScope>("scope");
    QTest::addColumn<QString>("condition");
    // Given out of order, t2 before t0, so that the result has to follow RecID and not the order
    // of the threads.
    const QStringList person{QStringLiteral("t2"), QStringLiteral("t0")};
    const QString inPerson = QStringLiteral("threadId in ('t0', 't2')");
    QTest::newRow("every message of both threads") << MessageScope::threads(person) << inPerson;
    QTest::newRow("a keyword in both threads")
        << MessageScope::threads(person, QStringLiteral("KEY"))
        << inPerson + " and body like '%key%'";
    // The span includes its first day and excludes its last. Of the dates 1, 8, 15 and 22 January
    // just the 8th lies in it, and messages without a date drop out because a comparison with NULL
    // is not true.
    QTest::newRow("a span of days in both threads")
        << MessageScope::threads(person).within(
               {QStringLiteral("2020-01-05"), QStringLiteral("2020-01-12")})
        << inPerson + " and dateStr >= '2020-01-05' and dateStr < '2020-01-12'";
    QTest::newRow("a keyword and a span of days")
        << MessageScope::threads(person, QStringLiteral("key"))
               .within({QStringLiteral("2020-01-05"), {}})
        << inPerson + " and body like '%key%' and dateStr >= '2020-01-05'";
    // Pasted into the SQL, the quote in this id would change the condition; bound as a value it
    // names a thread that no message has, so t0 alone is left.
    QTest::newRow("a thread id holding a quote is only a value")
        << MessageScope::threads({QStringLiteral("t0"), QStringLiteral("t1' or '1'='1")})
        << "threadId = 't0'";
    // An empty list of threads means no message, not a missing restriction; the condition 0 is
    // false for every row.
    QTest::newRow("no threads, no messages") << MessageScope::threads({}) << "0";
}

// A person's threads, whichever way they are read: the scan and the search
// on one thread or two, the list in RecID order and sorted by date.
void TestBrowserStore::personScopeListsEveryThread() {
    QFETCH(MessageScope, scope);
    QFETCH(QString, condition);
    Connection& connection = store_->connection();
    PrepareTables(connection);
    InsertSortable(connection, 600);
    const Ids expected = IdsWhere(connection, condition);
    // The first call has a single connection to work with; the second gets the store, which can
    // open another one for a second thread. Both must agree, in RecID order.
    QCOMPARE(ApplyFilter(connection, scope), expected);
    QCOMPARE(ApplyFilter(*store_, scope), expected);
    MessageList list(*store_);
    list.open(scope);
    QCOMPARE(list.recIds(), expected);
    list.open(scope, {MessageOrder::Column::Date, true});
    QCOMPARE(list.recIds(), IdsWhere(connection, condition, "dateStr desc, RecID desc"));
}

// QSignalSpy::wait() needs an event loop but no window, so the QCoreApplication made here is
// enough. The test methods defined below still run, because the moc code knows them from the class
// declaration.
QTEST_GUILESS_MAIN(TestBrowserStore)
#include "TestBrowserStore.moc"

void TestBrowserStore::listsInRecIdOrderChunkByChunk_data() {
    QTest::addColumn<MessageScope>("scope");
    QTest::addColumn<bool>("manyTags");
    QTest::addColumn<QString>("condition");
    QTest::newRow("all messages across mixed type tags") << MessageScope::all() << false << "1";
    QTest::newRow("all messages across too many type tags to merge")
        << MessageScope::all() << true << "1";
    QTest::newRow("a folder") << MessageScope::folder(2) << false << "typeTag = 2";
    QTest::newRow("a thread of several addresses and none")
        << MessageScope::thread(QStringLiteral("t0")) << false << "threadId = 't0'";
    QTest::newRow("a person's two threads, merged")
        << MessageScope::threads({QStringLiteral("t0"), QStringLiteral("t2")}) << false
        << "threadId in ('t0', 't2')";
}

// A list longer than its first rows: the rest comes by fetchMore, nothing
// twice and nothing missed, in RecID order whatever the indexes' order.
void TestBrowserStore::listsInRecIdOrderChunkByChunk() {
    QFETCH(MessageScope, scope);
    QFETCH(bool, manyTags);
    QFETCH(QString, condition);
    PrepareTables(store_->connection());
    // Long enough that even folder 2, with two of every nine messages, runs past the first rows;
    // the check on expected.size() guards this if the limits change.
    const int total = MessageList::FIRST_ROWS * 2 + MessageListCursor::GROUP_BATCH * 3 / 2;
    InsertVaried(store_->connection(), total, manyTags);
    const Ids expected = IdsWhere(store_->connection(), condition);
    QVERIFY(expected.size() > size_t(MessageList::FIRST_ROWS));

    MessageList list(*store_);
    list.open(scope);
    QCOMPARE(list.count(), MessageList::FIRST_ROWS);
    QVERIFY(list.canFetchMore());
    // A row removed meanwhile does not disturb what comes after it.
    const qint64 removed = list.recId(3);
    list.remove(3);
    while (list.canFetchMore())
        QVERIFY(list.fetchMore(1000) > 0);
    Ids withoutRemoved = expected;
    std::erase(withoutRemoved, removed);
    QCOMPARE(list.recIds(), withoutRemoved);
    QCOMPARE(list.row(list.count() - 1).recId, withoutRemoved.back());

    QCOMPARE(ApplyFilter(store_->connection(), scope), withoutRemoved);
    // recIds() follows open() with no fetchMore() between, so it has to bring in the rest of the
    // list itself.
    list.open(scope);
    QCOMPARE(list.recIds(), withoutRemoved); // all at once
}

// A store whose RecIDs span enough to search on two threads: the same
// matches, in the same order, as one thread finds.
namespace {

// 300 messages with RecIDs 997 apart, so the RecID span is wide enough for
// a search on two threads; "привет" is in every third body and every
// seventh address.
void InsertSparse(Connection& connection) {
    // The RecIDs run from 1 to 1 + 299 * 997 = 298104 with just 300 rows, so the span is wide
    // while the table stays small. Even i go to folder 1 and odd i to folder 2.
    PrepareTables(connection);
    Transaction transaction(connection);
    Statement insert = connection.prepare(
        QStringLiteral("insert into SmsTable (RecID, address, body, threadId, typeTag) values (?, "
                       "?, ?, '1', ?)"));
    for (int i = 0; i < 300; ++i) {
        insert.reset();
        insert.bind(1, qint64(1 + i * 997));
        insert.bind(2, i % 7 == 0 ? QStringLiteral("Привет") : QStringLiteral("+49"));
        insert.bind(3, i % 3 == 0 ? QStringLiteral("СКАЖИ ПРИВЕТ") : QStringLiteral("hello"));
        insert.bind(4, qint64(1 + i % 2));
        insert.run();
    }
    transaction.commit();
}

} // namespace

void TestBrowserStore::searchOnTwoThreadsFindsWhatOneFinds() {
    InsertSparse(store_->connection());
    const MessageScope everywhere = MessageScope::all(QStringLiteral("привет"));
    const MessageScope inbox = MessageScope::folder(1, QStringLiteral("привет"));
    // (RecID - 1) / 997 gives back i, so the condition picks the rows whose body or address holds
    // the keyword without using LIKE at all.
    const Ids all =
        IdsWhere(store_->connection(),
                 QStringLiteral("(RecID - 1) / 997 % 3 = 0 or (RecID - 1) / 997 % 7 = 0"));
    // Of i = 0 to 299, 100 are multiples of 3, 43 of 7 and 15 of 21. Those 15 hold the word in
    // both places and must be listed once, which leaves 128.
    QCOMPARE(all.size(), size_t(100 + 43 - 15));
    QCOMPARE(ApplyFilter(*store_, everywhere), all);
    QCOMPARE(ApplyFilter(store_->connection(), everywhere), all);
    const Ids inInbox = ApplyFilter(*store_, inbox);
    QCOMPARE(inInbox, ApplyFilter(store_->connection(), inbox));
    QVERIFY(!inInbox.empty() && inInbox.size() < all.size());

    MessageList list(*store_);
    list.open(everywhere);
    QVERIFY(!list.canFetchMore());
    QCOMPARE(list.recIds(), all);
}

void TestBrowserStore::keywordSearchIsListedAsFound_data() {
    QTest::addColumn<MessageScope>("scope");
    QTest::addColumn<bool>("restOnTwoThreads");
    QTest::addColumn<bool>("indexed"); // through the full-text index
    const QString keyword = QStringLiteral("привет");
    for (const bool indexed : {false, true}) {
        const char* how = indexed ? ", indexed" : "";
        QTest::addRow("all, span by span%s", how) << MessageScope::all(keyword) << false << indexed;
        QTest::addRow("all, the rest at once%s", how)
            << MessageScope::all(keyword) << true << indexed;
        QTest::addRow("a folder, span by span%s", how)
            << MessageScope::folder(2, keyword) << false << indexed;
        QTest::addRow("a folder, the rest at once%s", how)
            << MessageScope::folder(2, keyword) << true << indexed;
    }
    // For a conversation the test ends after the first fetch, so restOnTwoThreads plays no part
    // and one row is enough.
    QTest::newRow("a conversation, at once")
        << MessageScope::thread("1", keyword) << false << false;
}

// Whichever way the matches are handed out, they are the single statement's,
// each once and in RecID order; over all messages the first fetch hands out
// the first matches only. Through the index the messages lie in several of
// its windows of RecIDs.
void TestBrowserStore::keywordSearchIsListedAsFound() {
    QFETCH(MessageScope, scope);
    QFETCH(bool, restOnTwoThreads);
    QFETCH(bool, indexed);
    InsertSparse(store_->connection());
    Connection& db = store_->connection();
    // Taken before the index is built, so that the reference for the indexed rows does not come
    // from the index under test.
    const Ids expected = ApplyFilter(db, scope);
    QVERIFY(expected.size() > 20);
    if (indexed) {
        // Each step does a portion of the work and tells whether the index is complete; it has to
        // be complete before the cursor below is made.
        while (!BuildSearchIndexStep(db, 100).complete) {
        }
    }

    // A span of 997 * 5 = 4985 RecIDs covers five of the sparse messages, so 300 messages make 60
    // spans and the first fetch is expected to stop well before the end.
    KeywordCursor cursor(db, scope, 997 * 5); // five messages a span
    QCOMPARE(cursor.throughIndex(), indexed);
    Ids listed;
    cursor.fetch(db, 3, listed);
    if (scope.kind == MessageScope::Kind::Thread) {
        QCOMPARE(listed, expected);
        QVERIFY(cursor.atEnd());
        return;
    }
    QVERIFY(!listed.empty() && listed.size() < expected.size());
    if (restOnTwoThreads) {
        // fetchRest() appends to the same list as the first fetch. It gets the store and not a
        // connection, as a second thread needs a connection of its own.
        cursor.fetchRest(*store_, listed);
    } else {
        while (!cursor.atEnd())
            cursor.fetch(db, 3, listed);
    }
    QVERIFY(cursor.atEnd());
    QCOMPARE(listed, expected);
}

void TestBrowserStore::listsSortedChunkByChunk_data() {
    QTest::addColumn<MessageScope>("scope");
    QTest::addColumn<MessageOrder>("order");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("dropIndex"); // as a store made by an earlier build lacks it
    using C = MessageOrder::Column;
    const MessageScope all = MessageScope::all();
    const MessageScope folder = MessageScope::folder(2);
    const MessageScope thread = MessageScope::thread(QStringLiteral("t0"));
    const QString inThread = QStringLiteral("threadId = 't0'");
    const QString keyword = QStringLiteral("body like '%key%'");
    QTest::newRow("all by date") << all << MessageOrder{C::Date, false} << "1"
                                 << "dateStr, RecID"
                                 << "";
    QTest::newRow("all by date descending") << all << MessageOrder{C::Date, true} << "1"
                                            << "dateStr desc, RecID desc"
                                            << "";
    // SQLite sorts NULL before any value, so messages without an address come first here and last
    // in the descending row.
    QTest::newRow("all by number, some without") << all << MessageOrder{C::Number, false} << "1"
                                                 << "address, RecID"
                                                 << "";
    QTest::newRow("all by number descending") << all << MessageOrder{C::Number, true} << "1"
                                              << "address desc, RecID desc"
                                              << "";
    // SQLite sorts NULL first, then numbers, then text, so the order is NULL, 0, 1, 2, 6 and "x".
    QTest::newRow("all by status, odd type tags") << all << MessageOrder{C::Status, false} << "1"
                                                  << "typeTag, RecID"
                                                  << "";
    QTest::newRow("all by status descending") << all << MessageOrder{C::Status, true} << "1"
                                              << "typeTag desc, RecID desc"
                                              << "";
    QTest::newRow("a folder by date descending")
        << folder << MessageOrder{C::Date, true} << "typeTag = 2"
        << "dateStr desc, RecID desc"
        << "";
    QTest::newRow("a folder by number") << folder << MessageOrder{C::Number, false} << "typeTag = 2"
                                        << "address, RecID"
                                        << "";
    // Within one folder the status is the same for every row, so the order comes down to RecID
    // alone.
    QTest::newRow("a folder by status descending")
        << folder << MessageOrder{C::Status, true} << "typeTag = 2"
        << "RecID desc"
        << "";
    QTest::newRow("a thread by date")
        << thread << MessageOrder{C::Date, false} << inThread << "dateStr, RecID"
        << "";
    QTest::newRow("a thread by number descending")
        << thread << MessageOrder{C::Number, true} << inThread << "address desc, RecID desc"
        << "";
    QTest::newRow("a thread by status")
        << thread << MessageOrder{C::Status, false} << inThread << "typeTag, RecID"
        << "";
    QTest::newRow("a keyword in all by date descending")
        << MessageScope::all(QStringLiteral("KEY")) << MessageOrder{C::Date, true} << keyword
        << "dateStr desc, RecID desc"
        << "";
    QTest::newRow("a keyword in a folder by number")
        << MessageScope::folder(2, QStringLiteral("key")) << MessageOrder{C::Number, false}
        << "typeTag = 2 and " + keyword << "address, RecID"
        << "";
    QTest::newRow("all by date without its index") << all << MessageOrder{C::Date, true} << "1"
                                                   << "dateStr desc, RecID desc"
                                                   << "SmsTable_dateStr";
    QTest::newRow("a person's two threads by date descending")
        << MessageScope::threads({QStringLiteral("t0"), QStringLiteral("t1")})
        << MessageOrder{C::Date, true} << "threadId in ('t0', 't1')"
        << "dateStr desc, RecID desc"
        << "";
    QTest::newRow("a thread by status without its index")
        << thread << MessageOrder{C::Status, false} << inThread << "typeTag, RecID"
        << "SmsTable_threadId_typeTag";
}

// Sorted lists longer than their first rows and than one statement's batch:
// the rest comes by fetchMore, in the store's own sorted order (ties in
// RecID order, no row twice, none missed), with a scope and a keyword, and
// the same without the index.
void TestBrowserStore::listsSortedChunkByChunk() {
    QFETCH(MessageScope, scope);
    QFETCH(MessageOrder, order);
    QFETCH(QString, condition);
    QFETCH(QString, orderBy);
    QFETCH(QString, dropIndex);
    Connection& connection = store_->connection();
    PrepareTables(connection);
    InsertSortable(connection, MessageList::FIRST_ROWS * 2 + SortedListCursor::BATCH * 3 / 2);
    if (!dropIndex.isEmpty())
        connection.exec(QStringLiteral("drop index ") + dropIndex);
    const Ids expected = IdsWhere(connection, condition, orderBy);

    MessageList list(*store_);
    list.open(scope, order);
    if (scope.keyword.isEmpty()) {
        // All messages span several statements' batches; a scope at least
        // the first rows and more.
        QVERIFY(expected.size() > size_t(scope.kind == MessageScope::Kind::All
                                             ? SortedListCursor::BATCH * 2
                                             : MessageList::FIRST_SORTED_ROWS));
        // open() lists a fixed number of sorted rows at first, and count() tells how many are
        // listed so far, not how many match.
        QCOMPARE(list.count(), MessageList::FIRST_SORTED_ROWS);
        QVERIFY(list.canFetchMore());
        while (list.canFetchMore())
            QVERIFY(list.fetchMore(1000) > 0);
    } else {
        QVERIFY(!list.canFetchMore()); // every match at once
    }
    QCOMPARE(list.recIds(), expected);
}

// Each statement a sorted list runs, for every scope and column, walks an
// index in order: no chunk sorts the scope's rows.
void TestBrowserStore::sortedChunksReadAnIndexNotATempTree() {
    using C = MessageOrder::Column;
    using K = MessageScope::Kind;
    Connection& connection = store_->connection();
    for (const K kind : {K::All, K::Folder, K::Thread}) {
        for (const C column : {C::Date, C::Number, C::Status}) {
            for (const bool descending : {false, true}) {
                // IndexName() names the index that a scope and column are meant to walk, and
                // ChunkStatements() returns the SQL to go with it, so the plans are checked for
                // the class's own statements and not for copies of them.
                const QString index = SortedListCursor::IndexName(kind, column);
                for (const QString& sql :
                     SortedListCursor::ChunkStatements(kind, {column, descending})) {
                    // SQLite settles the plan when it prepares the statement, so the parameters
                    // can stay unbound. Column 3 of each plan row is the detail text, such as
                    // SEARCH with the index used.
                    Statement plan =
                        connection.prepare(QStringLiteral("explain query plan ") + sql);
                    QStringList details;
                    while (plan.step())
                        details << plan.text(3);
                    const QString text = details.join(QStringLiteral("; "));
                    // SQLite reports USE TEMP B-TREE FOR ORDER BY when it has to sort rows itself,
                    // which would mean reading the whole scope before the first row comes out.
                    QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")),
                             qPrintable(sql + QStringLiteral(" -> ") + text));
                    // The space closes the name, so that SmsTable_typeTag_dateStr in a plan could
                    // not pass for an index named SmsTable_typeTag.
                    QVERIFY2(text.contains(QStringLiteral("INDEX ") + index + QLatin1Char(' ')),
                             qPrintable(sql + QStringLiteral(" -> ") + text));
                }
            }
        }
    }
}

// A store made before the sort indexes gets them when it is opened as the
// writable working store (on a worker), and is only read (not given them)
// otherwise.
void TestBrowserStore::sortIndexesAddedWhenOpenedWritable() {
    const QString path = store_->filePath();
    const auto indexCount = [](Connection& connection) {
        Statement query = connection.prepare(QStringLiteral(
            "select count(*) from sqlite_master where type = 'index' and tbl_name = 'SmsTable'"));
        query.step();
        return int(query.int64(0));
    };
    QCOMPARE(indexCount(store_->connection()), SMS_INDEX_COUNT);
    // Six of the eight indexes are dropped, which leaves the two that the next count expects.
    for (const char* name :
         {"SmsTable_dateStr", "SmsTable_address", "SmsTable_typeTag_dateStr",
          "SmsTable_typeTag_address", "SmsTable_threadId_dateStr", "SmsTable_threadId_typeTag"})
        store_->connection().exec(QStringLiteral("drop index ") + QLatin1String(name));
    store_->open(path); // a backup or another file: read as it is
    QCOMPARE(indexCount(store_->connection()), 2);
    MessageList list(*store_);
    list.open(MessageScope::all(), {MessageOrder::Column::Date, true});
    QCOMPARE(list.recIds(), IdsWhere(store_->connection(), QStringLiteral("1"),
                                     QStringLiteral("dateStr desc, RecID desc")));
    list.close();
    // The working store gets them from its builder, not at the open.
    QSignalSpy built(&store_->searchIndexBuilder(), &SearchIndexBuilder::finished);
    // The spy is connected before this open, so a finished signal from the builder cannot go
    // unseen. wait() then runs the event loop for up to 20 seconds.
    OpenWorkingDatabase(*store_, path);
    QVERIFY(built.wait(20000));
    QCOMPARE(indexCount(store_->connection()), SMS_INDEX_COUNT);
}
