#include "StoreFixture.h"
#include "TempHome.h"
#include "store/ReadOnlyQuery.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"

#include <QDir>
#include <QTest>

using namespace trv;
using namespace storetest;

// The read-only query on a store's read-only connection. "@" in a statement
// stands for a file in the test's folder, which no statement may make.
class TestReadOnlyQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyReadsRun_data();
    void onlyReadsRun();
};

void TestReadOnlyQuery::onlyReadsRun_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("firstValue"); // empty: refused
    QTest::newRow("a plain select") << "select body from SmsTable"
                                    << "hello";
    QTest::newRow("with ... select") << "with x as (select 2 as n) select n from x"
                                     << "2";
    QTest::newRow("explain of a select") << "EXPLAIN select * from SmsTable"
                                         << "0";
    QTest::newRow("explain query plan")
        << "explain query plan select * from SmsTable where RecID = 1"
        << "";
    QTest::newRow("a pragma that reads") << "PRAGMA user_version"
                                         << "0";
    QTest::newRow("a pragma that reads a table") << "pragma main.table_info('SmsTable')"
                                                 << "0";
    QTest::newRow("a read pragma as a table")
        << "select count(*) > 0 from pragma_table_info('SmsTable')"
        << "1";
    QTest::newRow("a semicolon in a string is no second statement") << "select ';' || 'x'; -- done"
                                                                    << ";x";

    QTest::newRow("cipher_profile makes a file") << "PRAGMA cipher_profile='@'"
                                                 << "";
    QTest::newRow("cipher_log with its level")
        << "PRAGMA cipher_log_level=DEBUG; PRAGMA cipher_log='@'"
        << "";
    QTest::newRow("cipher_log alone") << "PRAGMA cipher_log = '@'"
                                      << "";
    QTest::newRow("explain of cipher_profile") << "explain PRAGMA cipher_profile='@'"
                                               << "";
    QTest::newRow("a quoted cipher pragma") << "PRAGMA \"cipher_profile\"('@')"
                                            << "";
    QTest::newRow("a read pragma given a new value") << "PRAGMA user_version(7)"
                                                     << "";
    QTest::newRow("attach makes a file") << "ATTACH DATABASE '@' AS other"
                                         << "";
    QTest::newRow("vacuum into makes a file") << "VACUUM INTO '@'"
                                              << "";
    QTest::newRow("a second statement") << "select 1; select 2"
                                        << "";
    QTest::newRow("a comment hides no second statement")
        << "select 1 /* ; */; /* x */ PRAGMA cipher_profile='@'"
        << "";
    QTest::newRow("a statement after a line comment") << "select 1 -- a comment\n; ATTACH '@' AS x"
                                                      << "";
    QTest::newRow("a string left open") << "select 'abc"
                                        << "";
    QTest::newRow("a comment left open") << "select 1 /* PRAGMA cipher_profile='@'"
                                         << "";
    QTest::newRow("a write hidden in a CTE") << "with x as (select 1) delete from SmsTable"
                                             << "";
    QTest::newRow("the export function") << "select sqlcipher_export('main')"
                                         << "";
    QTest::newRow("nothing") << " -- only a comment"
                             << "";
}

void TestReadOnlyQuery::onlyReadsRun() {
    QFETCH(QString, sql);
    QFETCH(QString, firstValue);
    TempHome home;
    const QString path = home.file("store.mdb");
    {
        auto db = Connection::Open(path, kKey, Connection::Mode::Create);
        PrepareTables(*db);
        InsertSms(*db, "hello");
    }
    const QString made = home.file("made-by-the-query");
    sql.replace("@", made);
    const QByteArray before = ReadAll(path);
    auto connection = Connection::Open(path, kKey, Connection::Mode::ReadOnly);
    const QStringList files = QDir(home.path()).entryList(QDir::Files);
    if (firstValue.isEmpty() && !sql.startsWith("explain query plan")) {
        QVERIFY_THROWS_EXCEPTION(StoreError, PrepareReadOnlyQuery(*connection, sql).step());
    } else {
        Statement query = PrepareReadOnlyQuery(*connection, sql);
        QVERIFY(query.step());
        if (!firstValue.isEmpty())
            QCOMPARE(query.text(0), firstValue);
        while (query.step()) {
        }
    }
    QVERIFY2(!QFile::exists(made), "the statement made a file");
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), files);
    connection.reset();
    QVERIFY(ReadAll(path) == before);
}

QTEST_GUILESS_MAIN(TestReadOnlyQuery)
#include "TestReadOnlyQuery.moc"
