/*
 * Checks which cipher format a store file has after it is opened, and which files then lie beside
 * it. Each test works in a temporary folder of its own, several of them on a copy of the fixture,
 * and hashes taken before and after show whether a file was changed. OpenWorkingDatabase has to
 * convert a legacy file and keep the old one, while OpenDatabaseFile has to read it as it stands.
 * The remaining checks cover the raw key behind a password and a password that fits neither
 * format.
 */
#include "StoreFixture.h"
#include "TempHome.h"
#include "app/Settings.h"
#include "store/LegacyMigration.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"

#include <QCryptographicHash>
#include <QTest>
#include <sqlite3.h>

using namespace trv;
using namespace storetest;

// The cipher a store is written with, and stores written by earlier builds:
// TrvData-v3.mdb was written by the build on Debian's SQLCipher 3.4.1 under
// the built-in password (seven messages, in several scripts).
class TestStoreFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newStoreHasTodaysCipher();
    void workingStoreIsMigratedOnce();
    void backupIsReadAsItIs();
    void rawKeyReopensTheSameFileOnly();
    void wrongPasswordOpensNeitherFormat();
};

namespace {

const QString kFixture = QStringLiteral(TEXTROVE_STORE_FIXTURES "/TrvData-v3.mdb");
const QByteArray kDefault = DEFAULT_STORE_PASSWORD;

// Tests open a copy, so a migration never touches the fixture itself. QFile::copy carries the
// permissions over, so a read-only fixture would give a store that cannot be converted in place;
// hence the explicit owner rights.
QString CopyFixture(const TempHome& home, const QString& name) {
    const QString path = home.file(name);
    QFile::copy(kFixture, path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Sorting by RecID gives every message a fixed index, so tests can compare by position and compare
// whole lists between two opens.
QStringList Bodies(Connection& connection) {
    QStringList bodies;
    Statement query =
        connection.prepare(QStringLiteral("select body from SmsTable order by RecID"));
    while (query.step())
        bodies << query.text(0);
    return bodies;
}

QString Pragma(Connection& connection, const char* name) {
    Statement query = connection.prepare(QStringLiteral("PRAGMA ") + QLatin1String(name));
    return query.step() ? query.text(0) : QString();
}

QByteArray Hash(const QString& path) {
    return QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha256);
}

} // namespace

void TestStoreFormat::newStoreHasTodaysCipher() {
    TempHome home;
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    Connection& connection = store.connection();
    QCOMPARE(connection.format(), CipherFormat::Current);
#ifdef TEXTROVE_BUNDLED_SQLCIPHER
    // Exact versions are checked only for the bundled library, as a system one may be another.
    // More text may follow the number in cipher_version, hence startsWith.
    QVERIFY2(Pragma(connection, "cipher_version").startsWith(QLatin1String("4.14.0")),
             qPrintable(Pragma(connection, "cipher_version")));
    QCOMPARE(QString::fromLatin1(sqlite3_libversion()), QStringLiteral("3.51.3"));
#endif
    // SQLCipher 4's own defaults, untouched.
    QCOMPARE(Pragma(connection, "cipher_page_size"), QStringLiteral("4096"));
    QCOMPARE(Pragma(connection, "kdf_iter"), QStringLiteral("256000"));
    QCOMPARE(Pragma(connection, "cipher_kdf_algorithm"), QStringLiteral("PBKDF2_HMAC_SHA512"));
}

void TestStoreFormat::workingStoreIsMigratedOnce() {
    TempHome home;
    const QString path = CopyFixture(home, QStringLiteral("TrvData.mdb"));
    // Taken before the open, which replaces the file at this path.
    const QByteArray before = Hash(path);
    Store store(nullptr, kDefault);
    OpenWorkingDatabase(store, path);
    QVERIFY(store.isOpen());
    QCOMPARE(store.connection().format(), CipherFormat::Current);
    const QString kept = home.file(QStringLiteral("TrvData.v3.bak"));
    QCOMPARE(store.keptLegacyCopy(), kept);
    // The kept file has to be the old store byte for byte, not a re-export of it.
    QCOMPARE(Hash(kept), before);
    const QStringList bodies = Bodies(store.connection());
    // The fixture holds seven messages, so index 6 is the last. The umlauts, Japanese text and
    // emoji show that text survives the conversion.
    QCOMPARE(bodies.size(), 7);
    QCOMPARE(bodies.at(0), QStringLiteral("Grüße aus München, bis Freitag!"));
    QCOMPARE(bodies.at(6), QStringLiteral("東京で会いましょう 🎉"));
    QCOMPARE(Count(store.connection(), QStringLiteral("SyncMainTable")), 1);
    // Helper threads open the migrated file with the store's key.
    QCOMPARE(Count(*store.openConnection(), QStringLiteral("SmsTable")), 7);

    // The second open finds today's format: nothing more is kept.
    OpenWorkingDatabase(store, path);
    // The first open set this path, so an empty one shows that it speaks of the latest open only.
    QVERIFY(store.keptLegacyCopy().isEmpty());
    QCOMPARE(Bodies(store.connection()), bodies);
    // Closed before the folder is listed: SQLite may keep side files such as TrvData.mdb-wal
    // beside an open database, and they would match the pattern.
    store.close();
    QCOMPARE(QDir(home.path()).entryList({QStringLiteral("TrvData*")}, QDir::Files),
             QStringList({QStringLiteral("TrvData.mdb"), QStringLiteral("TrvData.v3.bak")}));

    // A v3 store found in its place later is kept under a name of its own.
    QVERIFY(QFile::remove(path));
    CopyFixture(home, QStringLiteral("TrvData.mdb"));
    // TrvData.v3.bak from the first migration is still there, so the next free name carries a 2.
    // Only the name is asked for here; no second migration runs.
    QCOMPARE(LegacyKeepPath(path), home.file(QStringLiteral("TrvData.v3.2.bak")));
}

void TestStoreFormat::backupIsReadAsItIs() {
    TempHome home;
    const QString path = CopyFixture(home, QStringLiteral("old.VantelBackDb"));
    const QByteArray before = Hash(path);
    {
        // The inner scope ends the store and its connections before the file is hashed again and
        // the folder listed.
        Store store(nullptr, kDefault);
        OpenDatabaseFile(store, path);
        QCOMPARE(store.connection().format(), CipherFormat::Legacy3);
        QCOMPARE(Bodies(store.connection()).size(), 7);
        // A further connection has to open the file in the legacy format too, not just with the
        // right password.
        QCOMPARE(Count(*store.openConnection(), QStringLiteral("SmsTable")), 7);
    }
    QCOMPARE(Hash(path), before);
    // Neither a converted store nor a kept copy may appear beside a backup.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("old.VantelBackDb")}));
}

void TestStoreFormat::rawKeyReopensTheSameFileOnly() {
    TempHome home;
    Store first(nullptr, kKey);
    OpenWorkingDatabase(first, home.file(QStringLiteral("a.mdb")));
    Store second(nullptr, kKey);
    OpenWorkingDatabase(second, home.file(QStringLiteral("b.mdb")));
    // This is the key derived from the password and the file's salt, so it differs from kKey
    // although it opens the same file.
    const QByteArray rawKey = first.connectionKey();
    QVERIFY(IsRawKey(rawKey));
    QVERIFY(rawKey != kKey);
    QCOMPARE(Connection::Open(first.filePath(), rawKey)->format(), CipherFormat::Current);
    // Each file has its own salt, so its own key.
    QVERIFY(rawKey != second.connectionKey());
    QVERIFY_THROWS_EXCEPTION(StoreError, Connection::Open(second.filePath(), rawKey));
}

void TestStoreFormat::wrongPasswordOpensNeitherFormat() {
    TempHome home;
    const QString path = CopyFixture(home, QStringLiteral("TrvData.mdb"));
    const QByteArray before = Hash(path);
    Store store(nullptr, "not the password");
    // Both formats have to be ruled out before anything is converted, so the file keeps its bytes
    // and no .bak file appears.
    QVERIFY_THROWS_EXCEPTION(StoreError, OpenWorkingDatabase(store, path));
    QVERIFY(!store.isOpen());
    QCOMPARE(Hash(path), before);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("TrvData.mdb")}));
}

QTEST_GUILESS_MAIN(TestStoreFormat)
#include "TestStoreFormat.moc"
