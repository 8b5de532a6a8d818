/*
 * Runs RestoreBackup, the snapshots and UndoLastLoad on real store files. Each test gets a new
 * temporary folder, and makeStore fills the backup and the working store there through a Store
 * that is gone when it returns. The tests then look at three things: the messages in the working
 * store, the bytes of the backup, and the list of snapshots. Refused restores are checked the same
 * way, with the expectation that none of the three has changed.
 */
#include "StoreFixture.h"
#include "TempHome.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/UDataBaseFun.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace trv;
using namespace storetest;

// Restores put a backup's messages into the working store without ever
// writing the backup, and keep what they replace as a snapshot.
class TestStoreRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void restoreReplacesTheWorkingStoreAndLeavesTheBackupAlone();
    void restoreIntoAMissingWorkingStoreTakesNoSnapshot();
    void refusedBackupsChangeNothing_data();
    void refusedBackupsChangeNothing();
    void backupUnderAnotherPasswordIsAskedFor_data();
    void backupUnderAnotherPasswordIsAskedFor();
    void onlyTheNewestSnapshotsAreKept();
    void undoPutsTheNewestSnapshotBack();
    void backupPathWithUrlCharactersOpensReadOnly();

private:
    // A store at path holding the given bodies.
    void makeStore(const QString& path, const QStringList& bodies, const QByteArray& key = kKey);
    QStringList bodies(Connection& connection);
    // The working store has a subfolder of its own, apart from the backups that the tests put
    // directly into the home folder.
    QString working() const { return home_->file(QStringLiteral("data/TrvData.mdb")); }
    // Made anew on each call, so nothing held in the object carries over from one check to the
    // next.
    StoreSnapshots snapshots() const { return StoreSnapshots::Beside(working()); }

    // A pointer, so that init and cleanup can replace the folder between tests while the test
    // object lives on.
    std::unique_ptr<TempHome> home_;
};

// Qt calls this before every test function and again for every data row, so rows cannot see each
// other's files. SQLite does not create missing folders, so data has to exist before a store is
// made in it.
void TestStoreRestore::init() {
    home_ = std::make_unique<TempHome>();
    QDir(home_->path()).mkpath(QStringLiteral("data"));
}

// Runs after the test function has returned, when its local stores are already closed.
void TestStoreRestore::cleanup() {
    home_.reset();
}

// The maker is local, so its connection is closed on return and the caller can read the bytes or
// open the file anew. The tables are created even for an empty list.
void TestStoreRestore::makeStore(const QString& path, const QStringList& texts,
                                 const QByteArray& key) {
    Store maker(nullptr, key);
    OpenWorkingDatabase(maker, path);
    PrepareTables(maker.connection());
    for (const QString& body : texts)
        InsertSms(maker.connection(), body);
}

// The order by RecID lets tests compare the result with the list they passed to makeStore.
QStringList TestStoreRestore::bodies(Connection& connection) {
    QStringList found;
    Statement query =
        connection.prepare(QStringLiteral("select body from SmsTable order by RecID"));
    while (query.step())
        found << query.text(0);
    return found;
}

void TestStoreRestore::restoreReplacesTheWorkingStoreAndLeavesTheBackupAlone() {
    const QString backup = home_->file(QStringLiteral("saved.VantelBackDb"));
    makeStore(backup, {"from the backup", "second"});
    makeStore(working(), {"local edit"});
    const QByteArray before = ReadAll(backup);

    // The store has not been opened yet: RestoreBackup has to leave it open on the working file,
    // which the filePath check confirms.
    Store store(nullptr, kKey);
    const RestoreOutcome outcome = RestoreBackup(store, backup, working(), snapshots());
    QCOMPARE(outcome.messages, 2);
    QCOMPARE(store.filePath(), working());
    QCOMPARE(bodies(store.connection()), (QStringList{"from the backup", "second"}));
    // Edits after the restore go to the working store only.
    store.connection().exec(QStringLiteral("delete from SmsTable where RecID = 1"));
    InsertSms(store.connection(), QStringLiteral("new"));
    QCOMPARE(ReadAll(backup), before);
    // SQLite puts these files beside a database it works on, so one of them here would mean that
    // the restore wrote into the backup's folder.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QVERIFY2(!QFile::exists(backup + suffix), suffix);
    // What the restore replaced is a snapshot.
    QCOMPARE(snapshots().list(), QStringList{outcome.snapshot});
    // The snapshot opens with the store's own key and holds what was there before the restore.
    Store kept(nullptr, kKey);
    kept.open(outcome.snapshot);
    QCOMPARE(bodies(kept.connection()), QStringList{"local edit"});
}

void TestStoreRestore::restoreIntoAMissingWorkingStoreTakesNoSnapshot() {
    const QString backup = home_->file(QStringLiteral("saved.VantelBackDb"));
    makeStore(backup, {"only"});
    Store store(nullptr, kKey);
    const RestoreOutcome outcome = RestoreBackup(store, backup, working(), snapshots());
    QCOMPARE(outcome.messages, 1);
    // With no working store there is nothing to keep, and an empty path is how the outcome says
    // so.
    QVERIFY(outcome.snapshot.isEmpty());
    QVERIFY(snapshots().list().isEmpty());
    QCOMPARE(bodies(store.connection()), QStringList{"only"});
}

// The kind picks how the backup file is made, and said is a piece of the message that the refusal
// has to contain.
void TestStoreRestore::refusedBackupsChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("another password") << "password"
                                      << "another password";
    QTest::newRow("a text file") << "text"
                                 << "not a message store";
    QTest::newRow("a store without the message tables") << "empty"
                                                        << "no messages table";
    QTest::newRow("a missing file") << "missing"
                                    << "does not exist";
    QTest::newRow("the working store itself") << "self"
                                              << "working store itself";
}

void TestStoreRestore::refusedBackupsChangeNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QString backup = home_->file(QStringLiteral("saved.VantelBackDb"));
    // The kind "missing" has no branch, so the path is left without a file.
    if (kind == "password") {
        makeStore(backup, {"secret"}, "another password");
    } else if (kind == "text") {
        QFile file(backup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some text\n");
    } else if (kind == "empty") {
        // Opened but not given its tables: a store with the right key that still holds no message
        // table.
        Store maker(nullptr, kKey);
        OpenWorkingDatabase(maker, backup);
    } else if (kind == "self") {
        // The path is switched before the working store is made below, so for this kind that call
        // creates the backup as well.
        backup = working();
    }
    makeStore(working(), {"kept"});
    const QByteArray before = ReadAll(backup);

    Store store(nullptr, kKey);
    store.open(working());
    // Stays empty if nothing is thrown, and then the check for the expected text fails too.
    QString message;
    try {
        RestoreBackup(store, backup, working(), snapshots());
    } catch (const StoreError& error) {
        message = error.message();
    }
    QVERIFY2(message.contains(said), qPrintable(message));
    QCOMPARE(ReadAll(backup), before);
    QVERIFY(snapshots().list().isEmpty());
    // Opened again, so the check does not depend on whether the refused restore left the store
    // open.
    store.open(working());
    QCOMPARE(bodies(store.connection()), QStringList{"kept"});
}

void TestStoreRestore::backupUnderAnotherPasswordIsAskedFor_data() {
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<bool>("restored");
    QTest::newRow("its password at the second try")
        << QList<QByteArray>{"wrong", "old password"} << true;
    // The fourth answer would be right but must never be asked for, as three wrong ones end the
    // restore.
    QTest::newRow("wrong three times") << QList<QByteArray>{"a", "b", "c", "old password"} << false;
}

void TestStoreRestore::backupUnderAnotherPasswordIsAskedFor() {
    QFETCH(QList<QByteArray>, answers);
    QFETCH(bool, restored);
    const QString backup = home_->file(QStringLiteral("saved.VantelBackDb"));
    makeStore(backup, {"from the backup"}, "old password");
    makeStore(working(), {"kept"});
    const QByteArray before = ReadAll(backup);
    int asked = 0;
    // Counts the questions while handing out the answers in order. The first row stops at 2
    // because "old password" is its second answer; the second row stops at 3.
    const PasswordAsker ask = [&](int, const QString&) { return answers.value(asked++); };

    Store store(nullptr, kKey);
    QString message;
    try {
        RestoreBackup(store, backup, working(), snapshots(), ask);
    } catch (const StoreError& error) {
        message = error.message();
    }
    QCOMPARE(ReadAll(backup), before);
    QCOMPARE(asked, restored ? 2 : 3);
    QCOMPARE(message.isEmpty(), restored);
    // Only a restore that went through replaced anything, so only then is there a snapshot.
    QCOMPARE(snapshots().list().size(), restored ? 1 : 0);
    store.close();
    // The working store keeps its own password either way.
    QVERIFY_THROWS_EXCEPTION(WrongPasswordError, Connection::Open(working(), "old password"));
    QCOMPARE(bodies(*Connection::Open(working(), kKey)),
             QStringList{restored ? "from the backup" : "kept"});
}

void TestStoreRestore::onlyTheNewestSnapshotsAreKept() {
    makeStore(working(), {"one"});
    // Prepending keeps the newest first, the order that list() returns. The five are taken without
    // a pause, so each still needs a name of its own that sorts correctly.
    QStringList taken;
    for (int i = 0; i < 5; ++i)
        taken.prepend(snapshots().take(working(), kKey));
    // mid cuts the five paths down to the first KEEP, so the older ones must be gone from the
    // list.
    QCOMPARE(snapshots().list(), taken.mid(0, StoreSnapshots::KEEP));
    QCOMPARE(snapshots().newest(), taken.front());
}

void TestStoreRestore::undoPutsTheNewestSnapshotBack() {
    Store store(nullptr, kKey);
    // Nothing has been kept yet, so there is nothing to undo.
    QVERIFY_THROWS_EXCEPTION(StoreError, UndoLastLoad(store, working(), snapshots()));
    makeStore(working(), {"before the load"});
    store.open(working());
    const QString taken = SnapshotBeforeReplace(store.connection(), snapshots(), store.key());
    QVERIFY(!taken.isEmpty());
    // What a load does: every message replaced.
    store.connection().exec(QStringLiteral("delete from SmsTable"));
    InsertSms(store.connection(), QStringLiteral("loaded"));

    const RestoreOutcome outcome = UndoLastLoad(store, working(), snapshots());
    QCOMPARE(bodies(store.connection()), QStringList{"before the load"});
    // The snapshot that was put back is used up. The one listed below is a different file, made by
    // the undo itself.
    QVERIFY(!QFile::exists(taken));
    // The loaded messages were kept in turn, so nothing is lost.
    QCOMPARE(snapshots().list(), QStringList{outcome.snapshot});
    store.connection().exec(QStringLiteral("delete from SmsTable"));
    // A store without messages is not worth a snapshot, so none is taken and the path is empty.
    QVERIFY(SnapshotBeforeReplace(store.connection(), snapshots(), store.key()).isEmpty());
}

void TestStoreRestore::backupPathWithUrlCharactersOpensReadOnly() {
    // In a SQLite file URI, ? starts the parameters, # starts the fragment and %20 stands for a
    // space. Put in unescaped, this path would name another file or lose its options.
    QDir(home_->path()).mkpath(QStringLiteral("a?b#c%20 d"));
    const QString backup = home_->file(QStringLiteral("a?b#c%20 d/копия.VantelBackDb"));
    makeStore(backup, {"odd folder"});
    auto connection = OpenBackupToRead(backup, kKey);
    QCOMPARE(bodies(*connection), QStringList{"odd folder"});
    // The connection has to refuse writing by itself, whatever the permissions of the file are.
    QVERIFY_THROWS_EXCEPTION(StoreError, connection->exec(QStringLiteral("delete from SmsTable")));
}

QTEST_GUILESS_MAIN(TestStoreRestore)
#include "TestStoreRestore.moc"
