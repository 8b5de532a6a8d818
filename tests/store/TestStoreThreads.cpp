/*
 * Checks that one store can be used from several threads and backed up while it is written to. A
 * worker opens its own connection with openConnection, while connection() is refused outside the
 * thread the store belongs to. Semaphores and atomics fix the order of steps, and scope guards
 * make sure that a failed check still ends and joins the worker. The backups are then opened as
 * stores of their own and counted.
 */
#include "StoreFixture.h"
#include "TempHome.h"
#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"

#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <semaphore>
#include <thread>

// Plain standard threads and semaphores: ThreadSanitizer sees every hand-over
// between them, which it cannot through Qt's uninstrumented ones.

using namespace trv;
using namespace storetest;

class TestStoreThreads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readerWorksWhileAnotherThreadWrites();
    void connectionBelongsToItsThread();
    void backupDuringAWriteHoldsTheCommittedRows();
    void backupReplacesAnExistingFile();
};

void TestStoreThreads::readerWorksWhileAnotherThreadWrites() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    PrepareTables(store.connection());
    InsertSms(store.connection(), QStringLiteral("committed"));

    // Both start at 0, so each acquire waits for the other side: writing says that the row is
    // inserted but not committed, and mayFinish lets the commit go ahead.
    std::binary_semaphore writing(0), mayFinish(0);
    std::thread writer([&] {
        auto db = store.openConnection();
        Transaction transaction(*db);
        InsertSms(*db, QStringLiteral("uncommitted"));
        writing.release();
        mayFinish.acquire();
        transaction.commit();
    });
    // A failed QCOMPARE returns from the function at once. Without this guard the writer would
    // wait forever, and destroying a thread that was not joined ends the program.
    auto finish = qScopeGuard([&] {
        mayFinish.release();
        writer.join();
    });
    writing.acquire();
    // The window's reads go on while the worker holds its write transaction.
    QCOMPARE(Count(store.connection(), QStringLiteral("SmsTable")), 1);
    // The same steps follow by hand, because the last count needs the commit to be done. A second
    // join from the guard would throw.
    finish.dismiss();
    mayFinish.release();
    writer.join();
    QCOMPARE(Count(store.connection(), QStringLiteral("SmsTable")), 2);
}

void TestStoreThreads::connectionBelongsToItsThread() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    std::atomic<bool> refused = false;
    // The exception is caught inside the thread, since one that leaves a thread function ends the
    // program. The result goes out through the atomic flag.
    std::thread other([&] {
        try {
            store.connection();
        } catch (const StoreError&) {
            refused = true;
        }
    });
    other.join();
    QVERIFY(refused);
}

void TestStoreThreads::backupDuringAWriteHoldsTheCommittedRows() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    PrepareTables(store.connection());
    for (int i = 0; i < 1000; ++i)
        InsertSms(store.connection(), QStringLiteral("message %1").arg(i));

    // A worker keeps writing in batches while the backup is taken.
    std::atomic<bool> stop = false;
    std::atomic<int> batches = 0;
    std::thread writer([&] {
        auto db = store.openConnection();
        while (!stop) {
            Transaction transaction(*db);
            // Each transaction adds exactly 50 rows, which the count at the end relies on.
            for (int i = 0; i < 50; ++i)
                InsertSms(*db, QStringLiteral("during backup"));
            transaction.commit();
            ++batches;
        }
    });
    // The flag has to be set before the join, or the writer's loop would never end.
    auto finish = qScopeGuard([&] {
        stop = true;
        writer.join();
    });
    // Waits for at least three committed batches, so the writer is known to be at work when the
    // backup starts.
    QTRY_VERIFY(batches > 2);
    const QString backup = home.file(QStringLiteral("copy.VantelBackDb"));
    BackupStoreFile(store.filePath(), backup, kKey);
    finish.dismiss();
    stop = true;
    writer.join();

    Store restored(nullptr, kKey);
    OpenDatabaseFile(restored, backup);
    const qint64 rows = Count(restored.connection(), QStringLiteral("SmsTable"));
    // Three batches make at least 1150 rows by then, so this lower bound of 1100 leaves room.
    QVERIFY(rows >= 1000 + 2 * 50);
    // With four batches there are 1200 rows and 200 % 50 is 0. A backup that caught 20 rows of an
    // open transaction would leave 20.
    QCOMPARE((rows - 1000) % 50, 0); // whole transactions only
    Statement check = restored.connection().prepare(QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(check.step());
    QCOMPARE(check.text(0), QStringLiteral("ok"));
}

void TestStoreThreads::backupReplacesAnExistingFile() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    PrepareTables(store.connection());
    InsertSms(store.connection(), QStringLiteral("x"));
    const QString backup = home.file(QStringLiteral("copy.VantelBackDb"));
    QFile old(backup);
    // The old file is not a database, so the backup has to replace it and cannot write into it.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    BackupStoreFile(store.filePath(), backup, kKey);
    Store restored(nullptr, kKey);
    OpenDatabaseFile(restored, backup);
    QCOMPARE(Count(restored.connection(), QStringLiteral("SmsTable")), 1);
    // Finds leftovers named after the target with a further ending, as copy.VantelBackDb.tmp would
    // be.
    QCOMPARE(QDir(home.path()).entryList({QStringLiteral("copy.VantelBackDb.*")}).size(), 0);
}

QTEST_GUILESS_MAIN(TestStoreThreads)
#include "TestStoreThreads.moc"
