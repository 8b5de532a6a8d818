/*
 * Checks Store::changePassword on real files. After a change, the working file and a backup made
 * from it open with the new password only, while an empty password is refused and leaves the store
 * as it was. The files are opened again through Connection::Open, which shows what is on disk and
 * not just what the Store remembers.
 */
#include "StoreFixture.h"
#include "TempHome.h"
#include "app/Settings.h"
#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"

#include <QTest>

using namespace trv;
using namespace storetest;

// A password of the user's own in place of the built-in one.
class TestStorePassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newPasswordLocksOutTheBuiltInOne();
    void emptyPasswordIsRefused();
};

void TestStorePassword::newPasswordLocksOutTheBuiltInOne() {
    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    const QByteArray mine = "correct horse battery staple \xc3\xa4";
    {
        Store store(nullptr, DEFAULT_STORE_PASSWORD);
        OpenWorkingDatabase(store, path);
        PrepareTables(store.connection());
        InsertSms(store.connection(), QStringLiteral("geheim"));
        store.changePassword(mine);
        QCOMPARE(store.key(), mine);
        // The store's own connection has to go on working after the change, and the one opened on
        // the next line has to pick up the new password.
        QCOMPARE(Count(store.connection(), QStringLiteral("SmsTable")), 1);
        QCOMPARE(Count(*store.openConnection(), QStringLiteral("SmsTable")), 1);
        // A backup keeps the password it was made with.
        BackupStoreFile(path, home.file(QStringLiteral("b.VantelBackDb")), store.key());
    }
    // Runs after the store is gone, so both files are judged by the password alone.
    for (const QString& file : {path, home.file(QStringLiteral("b.VantelBackDb"))}) {
        QVERIFY_THROWS_EXCEPTION(StoreError, Connection::Open(file, DEFAULT_STORE_PASSWORD));
        QCOMPARE(Count(*Connection::Open(file, mine), QStringLiteral("SmsTable")), 1);
    }
    // The text was inserted under the built-in password, so it must not have reached the file in
    // readable form before or during the change.
    QVERIFY(!ReadAll(path).contains("geheim"));
}

void TestStorePassword::emptyPasswordIsRefused() {
    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, path);
    PrepareTables(store.connection());
    // The refusal has to come before anything changes: the store stays open, its key is still
    // kKey, and the file opens with kKey after closing.
    QVERIFY_THROWS_EXCEPTION(StoreError, store.changePassword({}));
    QVERIFY(store.isOpen());
    QCOMPARE(store.key(), kKey);
    store.close();
    // A count of 0 also shows that the table is there, since the query would fail without it.
    QCOMPARE(Count(*Connection::Open(path, kKey), QStringLiteral("SmsTable")), 0);
}

QTEST_GUILESS_MAIN(TestStorePassword)
#include "TestStorePassword.moc"
