#include "app/Keyring.h"

#include <QTest>

using namespace trv;

// Where no keyring can be reached, every call says so as a state, and
// nothing fails harder than that.
class TestKeyringWithoutBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyCallReportsNoKeyring();
};

void TestKeyringWithoutBus::initTestCase() {
    // Before anything in the process reaches for the bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/textrove-test-bus");
}

void TestKeyringWithoutBus::everyCallReportsNoKeyring() {
    const auto keyring = DesktopKeyring();
    const QString store = QStringLiteral("/tmp/TrvData.mdb");
    QCOMPARE(keyring->read(store).status, Keyring::Status::Unavailable);
    QCOMPARE(keyring->write(store, "secret").status, Keyring::Status::Unavailable);
    QCOMPARE(keyring->remove(store).status, Keyring::Status::Unavailable);
    QVERIFY(keyring->read(store).password.isEmpty());
}

QTEST_GUILESS_MAIN(TestKeyringWithoutBus)
#include "TestKeyringWithoutBus.moc"
