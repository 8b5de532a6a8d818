/*
 * Runs keyring entries and the store's password handling against a real keyring service. One
 * Keyring is made in initTestCase and shared by the tests, which are skipped when the service
 * gives no proper answer. The first test writes, reads and removes entries on their own. The
 * second takes one store through several password changes and checks after each that the keyring
 * agrees with the RememberPassword choice that was passed.
 */
#include "StoreFixture.h"
#include "TempHome.h"
#include "app/Keyring.h"
#include "app/Settings.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StorePassword.h"
#include "store/UDataBaseFun.h"

#include <QDir>
#include <QTest>

using namespace trv;
using namespace storetest;

// The desktop keyring through the Secret Service: ctest runs this under a
// session bus and a gnome-keyring of its own (with-keyring.sh).
class TestStoreKeyring : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void entriesAreWrittenReadAndRemoved();
    void rememberedPasswordOpensTheStore();

private:
    std::unique_ptr<Keyring> keyring_;
};

void TestStoreKeyring::initTestCase() {
    // The variable holds the reason as text, and any non-empty value skips. QSKIP in initTestCase
    // skips all test functions, so they can rely on keyring_ being set.
    if (const QString why = qEnvironmentVariable("TEXTROVE_KEYRING_SKIP"); !why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no keyring to test against: ") + why));
    keyring_ = DesktopKeyring();
    // Asks for an entry that cannot exist: only NotFound proves that the service answered. Any
    // other status ends in a skip that shows its reason.
    const Keyring::Reply probe = keyring_->read(QStringLiteral("/no/such/store"));
    if (probe.status != Keyring::Status::NotFound)
        QSKIP(qPrintable(QStringLiteral("the keyring cannot be reached: ") + probe.reason));
}

void TestStoreKeyring::entriesAreWrittenReadAndRemoved() {
    TempHome home;
    // Only folder a is created, because the test changes into it later. For b the path alone is
    // enough, as it is just looked up.
    QDir(home.path()).mkpath(QStringLiteral("a"));
    const QString a = home.file(QStringLiteral("a/TrvData.mdb"));
    const QString b = home.file(QStringLiteral("b/TrvData.mdb"));
    // A UTF-8 umlaut, quotes and spaces show that the bytes come back unaltered.
    const QByteArray mine = "m\xc3\xa4in \"own\" password";
    QCOMPARE(keyring_->read(a).status, Keyring::Status::NotFound);
    QCOMPARE(keyring_->write(a, mine).status, Keyring::Status::Done);
    const Keyring::Reply read = keyring_->read(a);
    QCOMPARE(read.status, Keyring::Status::Done);
    QCOMPARE(read.password, mine);
    // One entry a store, found by its absolute path from any folder.
    QCOMPARE(keyring_->read(b).status, Keyring::Status::NotFound);
    // The current folder belongs to the whole process, so it is put back once the relative lookup
    // is done.
    const QString before = QDir::currentPath();
    QDir::setCurrent(home.file(QStringLiteral("a")));
    QCOMPARE(keyring_->read(QStringLiteral("TrvData.mdb")).password, mine);
    QDir::setCurrent(before);
    // A second write replaces the entry instead of failing or adding another.
    QCOMPARE(keyring_->write(a, "second").status, Keyring::Status::Done);
    QCOMPARE(keyring_->read(a).password, QByteArray("second"));
    QCOMPARE(keyring_->remove(a).status, Keyring::Status::Done);
    QCOMPARE(keyring_->read(a).status, Keyring::Status::NotFound);
    // Removing an entry that is already gone counts as Done, so callers need not look first.
    QCOMPARE(keyring_->remove(a).status, Keyring::Status::Done);
}

void TestStoreKeyring::rememberedPasswordOpensTheStore() {
    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    Store store(nullptr, DEFAULT_STORE_PASSWORD);
    OpenWorkingDatabase(store, path);
    PrepareTables(store.connection());
    InsertSms(store.connection(), QStringLiteral("kept"));
    // Puts a password into the settings, so that the change below has an entry there to clear
    // away.
    OpenSettings()->setValue(QLatin1String(STORE_PASSWORD_KEY),
                             QString::fromLatin1(DEFAULT_STORE_PASSWORD));

    PasswordChange change =
        ChangeWorkingStorePassword(store, path, "mine", keyring_.get(), RememberPassword::Yes);
    QVERIFY(change.remembered);
    QVERIFY(change.keyringProblem.isEmpty());
    QVERIFY(!OpenSettings()->contains(QLatin1String(STORE_PASSWORD_KEY)));
    store.close();

    // A later start opens it from the keyring, asking nothing.
    Store later;
    // The store is made without a password and the asker is empty, so "mine" can only come from
    // the keyring.
    const UnlockedPassword unlocked = OpenStoreUnlocked(later, path, keyring_.get(), {});
    QCOMPARE(unlocked.source, PasswordSource::Keyring);
    QCOMPARE(later.key(), QByteArray("mine"));
    QCOMPARE(Count(later.connection(), QStringLiteral("SmsTable")), 1);

    // A change keeps the entry in step when there is one ...
    change = ChangeWorkingStorePassword(later, path, "next", keyring_.get(),
                                        RememberPassword::IfRemembered);
    // The entry written by the first change is still there, so IfRemembered updates it to the new
    // password.
    QVERIFY(change.remembered);
    QCOMPARE(keyring_->read(path).password, QByteArray("next"));
    // ... and removes it when the user no longer wants it kept.
    change = ChangeWorkingStorePassword(later, path, "third", keyring_.get(), RememberPassword::No);
    QVERIFY(!change.remembered);
    QCOMPARE(keyring_->read(path).status, Keyring::Status::NotFound);
    later.close();
    Store again;
    // The store is now under "third", which the keyring no longer holds and nobody can be asked
    // for, so the open has to fail.
    QVERIFY_THROWS_EXCEPTION(WrongPasswordError,
                             OpenStoreUnlocked(again, path, keyring_.get(), {}));
    QVERIFY(!again.isOpen());
}

QTEST_GUILESS_MAIN(TestStoreKeyring)
#include "TestStoreKeyring.moc"
