#include "CliFixture.h"
#include "app/Keyring.h"

#include <QTest>

using namespace clitest;
using trv::Keyring;

// The tool and the desktop keyring, against a real Secret Service: ctest
// runs this under a session bus and a gnome-keyring of its own
// (with-keyring.sh), which the tool started from here finds too.
class TestCliKeyring : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keyringEntryOpensTheStoreAndFollowsIt();

private:
    std::unique_ptr<Keyring> keyring_;
};

void TestCliKeyring::initTestCase() {
    if (const QString why = qEnvironmentVariable("TEXTROVE_KEYRING_SKIP"); !why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no keyring to test against: ") + why));
    keyring_ = trv::DesktopKeyring();
    const Keyring::Reply probe = keyring_->read(QStringLiteral("/no/such/store"));
    if (probe.status != Keyring::Status::NotFound)
        QSKIP(qPrintable(QStringLiteral("the keyring cannot be reached: ") + probe.reason));
}

void TestCliKeyring::keyringEntryOpensTheStoreAndFollowsIt() {
    CliHome home;
    const QString store = home.workingStore();
    home.makeStore(store, {{"+4911", "2023-01-01 10:00:00", "plain", 1, "7"}});
    const QString first = home.writeFile(QStringLiteral("first.txt"), "first secret\n");
    const QString second = home.writeFile(QStringLiteral("second.txt"), "second secret\n");

    // No entry: the tool makes none.
    QCOMPARE(home.run({"password", "--new-password-file", first}).status, 0);
    QCOMPARE(keyring_->read(store).status, Keyring::Status::NotFound);
    QVERIFY(IsFailure(home.run({"stats"})));

    // With an entry, every command opens the store with it ...
    QCOMPARE(keyring_->write(store, "first secret").status, Keyring::Status::Done);
    QCOMPARE(home.run({"stats"}).status, 0);
    // ... and a new password replaces it.
    const CliResult changed = home.run({"password", "--new-password-file", second});
    QCOMPARE(changed.status, 0);
    QVERIFY(changed.out.contains("keyring"));
    QVERIFY(!changed.out.contains("secret") && !changed.err.contains("secret"));
    QCOMPARE(keyring_->read(store).password, QByteArray("second secret"));
    QCOMPARE(home.run({"stats"}).status, 0);
    keyring_->remove(store);
}

QTEST_GUILESS_MAIN(TestCliKeyring)
#include "TestCliKeyring.moc"
