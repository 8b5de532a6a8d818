#include "StoreFixture.h"
#include "TempHome.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"

#include <QDateTime>
#include <QTest>

using namespace trv;
using namespace storetest;

class TestStoreFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createdStoreIsEncryptedAndEmpty();
    void createRefusesAnExistingTarget();
    void workingStoreThatCannotBeCreatedRaises();
    void prepareTablesRecreatesBothTables();
    void longTextIsStoredWhole();
    void unreadableFilesRaiseAndStayUntouched_data();
    void unreadableFilesRaiseAndStayUntouched();
    void missingFileLeavesTheStoreClosed();
    void awkwardPathAndPasswordStillOpen();
    void updateSyncMainField();
};

void TestStoreFiles::createdStoreIsEncryptedAndEmpty() {
    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, path);
    QVERIFY(store.isOpen());
    QCOMPARE(store.filePath(), path);
    // Opening a working store creates the file but no tables; these come from PrepareTables, which
    // the other tests call themselves.
    QVERIFY(TableNames(store.connection()).isEmpty());
    // Closed first, so that the bytes read below are those of the finished file.
    store.close();

    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.size() > 0);
    // A plain SQLite database begins with this text, so its absence shows that the header is
    // encrypted too.
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(QDir(QDir::tempPath()).entryList({QStringLiteral("~SM*")}).isEmpty());
}

void TestStoreFiles::createRefusesAnExistingTarget() {
    TempHome home;
    const QString path = home.file(QStringLiteral("existing.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("precious");
    file.close();
    // Refusal is a return value here, not an exception, and the content must survive it.
    QVERIFY(!CreateDatabaseFile(path, kKey));
    QCOMPARE(ReadAll(path), QByteArray("precious"));
}

// A working store that cannot be made (its folder is missing) is an error
// with the reason, never a silently closed store.
void TestStoreFiles::workingStoreThatCannotBeCreatedRaises() {
    TempHome home;
    const QString path = home.file(QStringLiteral("no such folder/TrvData.mdb"));
    Store store(nullptr, kKey);
    try {
        OpenWorkingDatabase(store, path);
        QFAIL("no error raised");
    } catch (const StoreError& error) {
        // The message has to name the path, so that the user can see which file could not be made.
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }
    QVERIFY(!store.isOpen());
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(QDir::tempPath()).entryList({QStringLiteral("~SM*")}).isEmpty());
}

void TestStoreFiles::prepareTablesRecreatesBothTables() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    Connection& db = store.connection();
    // A table listed in other letter case is still dropped first.
    db.exec(QStringLiteral("create table smstable (x)"));

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    PrepareTables(db);
    QCOMPARE(TableNames(db),
             QStringList({"ChangedHereTable", "MmsAddresses", "MmsMessages", "MmsParts",
                          "MmsSetAside", "SmsFolderCounts", "SmsSearchState", "SmsTable",
                          "SmsThreadCounts", "SyncMainTable"}));
    InsertSms(db, QStringLiteral("one"));
    InsertSms(db, QStringLiteral("two"));

    PrepareTables(db);
    QCOMPARE(Count(db, QStringLiteral("SmsTable")), 0);
    InsertSms(db, QStringLiteral("again"));
    QCOMPARE(db.lastInsertRowId(), 1); // the counter starts again at 1

    Statement row =
        db.prepare(QStringLiteral("select RecID, SmsTerId, ConTerId, TimeStr from SyncMainTable"));
    QVERIFY(row.step());
    QCOMPARE(row.int64(0), 1);
    QCOMPARE(row.text(1), QString());
    QCOMPARE(row.text(2), QString());
    // The local wall clock as epoch milliseconds: within a day of UTC now.
    QVERIFY(qAbs(row.text(3).toLongLong() - before) < 15 * 3600 * 1000);
    QVERIFY(!row.step());
}

void TestStoreFiles::longTextIsStoredWhole() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    PrepareTables(store.connection());
    // SQLite does not enforce a length declared for a text column, and nothing above it may cut
    // the text either.
    const QString longAddress(1000, QLatin1Char('9'));
    Statement insert = store.connection().prepare(
        QStringLiteral("insert into SmsTable (ModifyTag, address) values (0, ?)"));
    insert.bind(1, longAddress).run();
    Statement read = store.connection().prepare(QStringLiteral("select address from SmsTable"));
    QVERIFY(read.step());
    QCOMPARE(read.text(0), longAddress);
}

void TestStoreFiles::unreadableFilesRaiseAndStayUntouched_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a store under another password") << "wrong password";
    QTest::newRow("a text file") << "text";
    QTest::newRow("an unencrypted SQLite database") << "plain sqlite";
    QTest::newRow("a store cut in half") << "truncated";
    QTest::newRow("a store with its first page damaged") << "damaged";
}

void TestStoreFiles::unreadableFilesRaiseAndStayUntouched() {
    QFETCH(QString, kind);
    TempHome home;
    const QString path = home.file(QStringLiteral("subject.VantelBackDb"));
    {
        // Only this kind differs from the start; the others begin as a valid store under kKey and
        // are spoiled below.
        Store maker(nullptr, kind == "wrong password" ? QByteArray("another") : kKey);
        OpenWorkingDatabase(maker, path);
        PrepareTables(maker.connection());
        // 400 texts of 200 characters spread the store over many pages, so cutting it in half
        // loses real content.
        for (int i = 0; i < 400; ++i)
            InsertSms(maker.connection(), QString(200, QLatin1Char('a' + i % 26)));
    }
    QFile file(path);
    if (kind == "text") {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("just some text\n");
    } else if (kind == "plain sqlite") {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray page(4096, '\0');
        // The length 16 is given so that the zero byte ending the header is copied too.
        page.replace(0, 16, QByteArray("SQLite format 3\0", 16));
        file.write(page);
    } else if (kind == "truncated") {
        QVERIFY(file.resize(file.size() / 2));
    } else if (kind == "damaged") {
        // ReadWrite keeps the content, unlike the Truncate used above, so only bytes 100 to 163
        // change and the file keeps its size.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(100);
        file.write(QByteArray(64, '\x5a'));
    }
    file.close();
    // Taken after the damage, as the failed opening has to leave exactly these bytes.
    const QByteArray before = ReadAll(path);

    Store store(nullptr, kKey);
    bool raised = false;
    try {
        OpenDatabaseFile(store, path);
    } catch (const StoreError& error) {
        raised = true;
        QVERIFY(!error.message().isEmpty());
    }
    QVERIFY(raised);
    QVERIFY(!store.isOpen());
    QCOMPARE(ReadAll(path), before);
    // Even a failed opening could leave SQLite's write-ahead log beside the file.
    QVERIFY(!QFile::exists(path + "-wal"));
}

void TestStoreFiles::missingFileLeavesTheStoreClosed() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    QVERIFY(store.isOpen());
    // The store was open on another file. That one is closed even though the new one does not
    // exist, and an exception here would fail the test.
    OpenDatabaseFile(store, home.file(QStringLiteral("nothing here")));
    QVERIFY(!store.isOpen());
}

void TestStoreFiles::awkwardPathAndPasswordStillOpen() {
    TempHome home;
    // Path and password contain quotes, semicolons and equals signs, which would end a value early
    // if either were pasted unquoted into SQL or an option string.
    const QString path = home.file(QStringLiteral("a;b='c\"d.mdb"));
    const QByteArray key = "pa;ss'wo\"rd=x";
    {
        Store store(nullptr, key);
        OpenWorkingDatabase(store, path);
        PrepareTables(store.connection());
        InsertSms(store.connection(), QStringLiteral("kept"));
    }
    Store again(nullptr, key);
    OpenDatabaseFile(again, path);
    QVERIFY(again.isOpen());
    QCOMPARE(Count(again.connection(), QStringLiteral("SmsTable")), 1);
    // Shows that the password counts: the same file must not open under another key.
    Store wrong(nullptr, kKey);
    QVERIFY_THROWS_EXCEPTION(StoreError, OpenDatabaseFile(wrong, path));
}

void TestStoreFiles::updateSyncMainField() {
    TempHome home;
    // Without a connection the function reports false instead of raising.
    QVERIFY(!UpdateSyncMainField(nullptr, QStringLiteral("SmsTerId"), QStringLiteral("x")));

    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    PrepareTables(store.connection());
    // Quotes, a semicolon and a comment mark must be stored as plain text; the read below expects
    // them back unchanged.
    const QString value = QStringLiteral("\"id\" [1]; drop table SmsTable; --'");
    QVERIFY(UpdateSyncMainField(&store.connection(), QStringLiteral("SmsTerId"), value));
    Statement read =
        store.connection().prepare(QStringLiteral("select SmsTerId from SyncMainTable"));
    QVERIFY(read.step());
    QCOMPARE(read.text(0), value);
    // SQL cannot bind a column name as a parameter, so the name itself has to be checked. Pasted
    // into an update, this one would set TimeStr as well.
    QVERIFY_THROWS_EXCEPTION(
        StoreError,
        UpdateSyncMainField(&store.connection(), QStringLiteral("TimeStr = 1, SmsTerId"), value));
}

QTEST_GUILESS_MAIN(TestStoreFiles)
#include "TestStoreFiles.moc"
