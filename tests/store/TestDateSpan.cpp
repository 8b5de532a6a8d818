#include "StoreFixture.h"
#include "TempHome.h"
#include "app/DateText.h"
#include "store/DateSpan.h"
#include "store/ListedDates.h"
#include "store/MessageFilter.h"
#include "store/SearchIndex.h"
#include "store/SearchIndexBuilder.h"
#include "store/UDataBaseFun.h"

#include <QTest>
#include <ctime>

using namespace trv;
using namespace storetest;

Q_DECLARE_METATYPE(std::optional<QDate>)
Q_DECLARE_METATYPE(std::vector<qint64>)
using ListedDayPair = std::optional<std::pair<QDate, QDate>>;
Q_DECLARE_METATYPE(ListedDayPair)

namespace {

// Central European time, with its clock change in the night to 2023-03-26.
constexpr char kZone[] = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr int kFillers = 200; // out of every span, so a keyword goes through the index

// Local wall-clock times; the store keeps them as the phone's milliseconds
// become date texts.
QString Stored(int day, int h, int m, int s, int ms) {
    const QDateTime local(QDate(2023, 3, day), QTime(h, m, s, ms));
    return MillisToDateText(double(local.toMSecsSinceEpoch()));
}

} // namespace

// The date span of a list: whole local days, on every path a list takes.
class TestDateSpan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void bounds_data();
    void bounds();
    void listedDaysAreLocalAndSkipTheUndated_data();
    void listedDaysAreLocalAndSkipTheUndated();

private:
    TempHome home_;
    std::unique_ptr<Connection> unbuilt_;
    std::unique_ptr<Connection> built_;
};

// The same messages twice: the search index left unbuilt, and built.
void TestDateSpan::initTestCase() {
    qputenv("TZ", kZone);
    tzset();
    QCOMPARE(QDateTime(QDate(2023, 1, 1), QTime(0, 0)).offsetFromUtc(), 3600);
    for (const char* name : {"unbuilt.mdb", "built.mdb"}) {
        auto db = Connection::Open(home_.file(QLatin1String(name)), kKey, Connection::Mode::Create);
        PrepareTables(*db);
        Statement insert = db->prepare(
            QStringLiteral("insert into SmsTable (ModifyTag, address, body, dateStr, typeTag, "
                           "threadId) values (0, '5550100', ?, ?, ?, ?)"));
        const auto add = [&](const QString& body, const QString& date, int typeTag,
                             const char* thread) {
            insert.bind(1, body).bind(2, date).bind(3, qint64(typeTag)).bind(4, QString(thread));
            insert.run();
            insert.reset();
        };
        add(QStringLiteral("needle 1"), Stored(24, 23, 59, 59, 999), 1, "t"); // 22:59:59 UTC
        add(QStringLiteral("needle 2"), Stored(25, 0, 0, 0, 0), 1, "t");      // shown as the 24th
        add(QStringLiteral("needle 3"), Stored(25, 23, 59, 59, 999), 1, "t");
        add(QStringLiteral("needle 4"), Stored(26, 0, 0, 0, 0), 1, "t");
        add(QStringLiteral("needle 5"), Stored(26, 23, 59, 59, 999), 1, "t"); // summer time
        add(QStringLiteral("needle 6"), QString(), 1, "t");                   // no date
        for (int i = 0; i < kFillers; ++i)
            add(QStringLiteral("filler"), Stored(1, 12, 0, 0, 0), 2, "f");
        (unbuilt_ ? built_ : unbuilt_) = std::move(db);
    }
    while (!BuildSearchIndexStep(*built_, 1000).complete) {
    }
    QVERIFY(!ReadSearchIndexState(*unbuilt_).complete);
    // The keyword's searches below go through the index.
    for (const MessageScope& scope : {MessageScope::all(QStringLiteral("needle")),
                                      MessageScope::folder(1, QStringLiteral("needle"))})
        QVERIFY(KeywordCursor(*built_, scope).throughIndex());
}

void TestDateSpan::bounds_data() {
    using Ids = std::vector<qint64>;
    QTest::addColumn<std::optional<QDate>>("from");
    QTest::addColumn<std::optional<QDate>>("to");
    QTest::addColumn<Ids>("recIds"); // of the six; the fillers (1 March) count for all()
    const std::optional<QDate> none;
    QTest::newRow("one day: its first and last millisecond, not the next midnight")
        << std::optional(QDate(2023, 3, 25)) << std::optional(QDate(2023, 3, 25)) << Ids{2, 3};
    QTest::newRow("two days, both included")
        << std::optional(QDate(2023, 3, 24)) << std::optional(QDate(2023, 3, 25)) << Ids{1, 2, 3};
    QTest::newRow("the day of the clock change")
        << std::optional(QDate(2023, 3, 26)) << std::optional(QDate(2023, 3, 26)) << Ids{4, 5};
    QTest::newRow("only --from: later days, no undated message")
        << std::optional(QDate(2023, 3, 25)) << none << Ids{2, 3, 4, 5};
    QTest::newRow("only --to: earlier days, no undated message")
        << none << std::optional(QDate(2023, 3, 24)) << Ids{1};
    QTest::newRow("no bounds: every message") << none << none << Ids{1, 2, 3, 4, 5, 6};
    QTest::newRow("a day without messages")
        << std::optional(QDate(2023, 3, 27)) << std::optional(QDate(2023, 3, 27)) << Ids{};
}

void TestDateSpan::bounds() {
    QFETCH(std::optional<QDate>, from);
    QFETCH(std::optional<QDate>, to);
    QFETCH(std::vector<qint64>, recIds);
    const DateSpan span = LocalDays(from, to);
    const QString keyword = QStringLiteral("needle");
    for (Connection* db : {unbuilt_.get(), built_.get()}) {
        const auto find = [&](const MessageScope& scope) {
            return ApplyFilter(*db, scope.within(span));
        };
        // Without keyword through the folder and thread indexes; with one,
        // reading every message, or through the search index once it is built.
        std::vector<qint64> all = recIds;
        if (!from || *from <= QDate(2023, 3, 1))
            for (qint64 filler = 7; filler < 7 + kFillers; ++filler)
                all.push_back(filler);
        QCOMPARE(find(MessageScope::all()), all);
        QCOMPARE(find(MessageScope::folder(1)), recIds);
        QCOMPARE(find(MessageScope::thread(QStringLiteral("t"))), recIds);
        QCOMPARE(find(MessageScope::all(keyword)), recIds);
        QCOMPARE(find(MessageScope::folder(1, keyword)), recIds);
        QCOMPARE(find(MessageScope::thread(QStringLiteral("t"), keyword)), recIds);
    }
}

// The first and last local day of listed messages, where the day boxes start.
void TestDateSpan::listedDaysAreLocalAndSkipTheUndated_data() {
    using Days = std::optional<std::pair<QDate, QDate>>;
    QTest::addColumn<std::vector<qint64>>("recIds");
    QTest::addColumn<Days>("days");
    QTest::newRow("midnight local is the day before in universal time")
        << std::vector<qint64>{4, 2, 3, 6}
        << Days(std::pair(QDate(2023, 3, 25), QDate(2023, 3, 26)));
    QTest::newRow("only undated: none") << std::vector<qint64>{6} << Days();
    QTest::newRow("nothing listed") << std::vector<qint64>{} << Days();
    std::vector<qint64> many; // more than one statement looks up, some not there
    for (qint64 id = 1200; id >= 1; --id)
        many.push_back(id);
    QTest::newRow("over several statements")
        << many << Days(std::pair(QDate(2023, 3, 1), QDate(2023, 3, 26)));
}

void TestDateSpan::listedDaysAreLocalAndSkipTheUndated() {
    using Days = std::optional<std::pair<QDate, QDate>>;
    QFETCH(std::vector<qint64>, recIds);
    QFETCH(Days, days);
    QCOMPARE(ListedDays(*unbuilt_, recIds), days);
}

QTEST_GUILESS_MAIN(TestDateSpan)
#include "TestDateSpan.moc"
