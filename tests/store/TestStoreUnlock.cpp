/*
 * Runs UnlockStore over a table of cases and checks which password wins, how often the user is
 * asked and how a failure is reported. Each row creates a file, offers the keyring's password and
 * the built-in one as candidates, and answers questions from a prepared list. The opener handed to
 * UnlockStore really opens the file, so a wrong password fails as it would in use. At the end the
 * bytes and the folder listing have to be the same as before.
 */
#include "StoreFixture.h"
#include "TempHome.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "store/StoreUnlock.h"

#include <QDir>
#include <QTest>

using namespace trv;
using namespace storetest;

// Which password opens a store: the known ones first, then up to three
// typed ones; a wrong one never changes the file.
class TestStoreUnlock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unlock_data();
    void unlock();
};

namespace {

// Typed answers are text and are turned back into bytes with toUtf8, so this has to be valid UTF-8
// to survive the round trip.
const QByteArray kMine = "my own \xc3\xa4 password";
// An answer the fake asker gives as "the user pressed Cancel".
const QString kCancel = QStringLiteral("<cancel>");

// Turns the source into the word used in the outcome column. A value outside the three cases gives
// an empty string, which matches no expected outcome.
QString SourceName(PasswordSource source) {
    switch (source) {
    case PasswordSource::Keyring:
        return QStringLiteral("keyring");
    case PasswordSource::BuiltIn:
        return QStringLiteral("built-in");
    case PasswordSource::Typed:
        return QStringLiteral("typed");
    }
    return {};
}

} // namespace

// An empty storePassword means an unencrypted file, and an empty keyring value stands for having
// no entry. The asked column counts questions to the user, not the candidates tried before them.
void TestStoreUnlock::unlock_data() {
    QTest::addColumn<QByteArray>("storePassword");
    QTest::addColumn<QByteArray>("keyring");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("canAsk");
    // A source name, "wrong" (WrongPasswordError) or "error" (another StoreError).
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("asked");

    QTest::newRow("the keyring's password opens at once")
        << kMine << kMine << QStringList() << true << "keyring" << 0;
    QTest::newRow("the built-in one opens a store without a password of the user's")
        << kKey << QByteArray() << QStringList() << true << "built-in" << 0;
    QTest::newRow("a stale keyring entry falls back to the built-in one")
        << kKey << QByteArray("old") << QStringList() << true << "built-in" << 0;
    QTest::newRow("right at the first try")
        << kMine << QByteArray() << QStringList{QString::fromUtf8(kMine)} << true << "typed" << 1;
    // The empty answer counts as a wrong try and not as a cancel, so the right one comes third.
    QTest::newRow("right at the third try")
        << kMine << QByteArray("old") << QStringList{"a", "", QString::fromUtf8(kMine)} << true
        << "typed" << 3;
    // The right password is fourth in the list and must not be reached.
    QTest::newRow("wrong three times is refused")
        << kMine << QByteArray() << QStringList{"a", "b", "c", QString::fromUtf8(kMine)} << true
        << "wrong" << 3;
    // Cancelling is reported as a plain StoreError, even though a wrong password came before it.
    QTest::newRow("cancel stops asking")
        << kMine << QByteArray() << QStringList{"a", kCancel} << true << "error" << 2;
    QTest::newRow("without an asker a wrong password is final")
        << kMine << QByteArray() << QStringList() << false << "wrong" << 0;
    QTest::newRow("an unencrypted database is not asked about")
        << QByteArray() << QByteArray() << QStringList{"a"} << true << "error" << 0;
}

void TestStoreUnlock::unlock() {
    QFETCH(QByteArray, storePassword);
    QFETCH(QByteArray, keyring);
    QFETCH(QStringList, answers);
    QFETCH(bool, canAsk);
    QFETCH(QString, outcome);
    QFETCH(int, asked);

    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    if (storePassword.isEmpty()) {
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // The 15 letters and the zero byte are the 16-byte header of a plain SQLite file. With
        // 4080 more bytes the file is 4096 long, one page of the default size.
        plain.write(QByteArray("SQLite format 3").append('\0').append(4080, 'x'));
    } else {
        // The connection is a temporary, so it is closed at the end of the statement, before the
        // bytes are read. The table makes sure that there is something encrypted on disk to test a
        // password against.
        Connection::Open(path, storePassword, Connection::Mode::Create)
            ->exec(QStringLiteral("CREATE TABLE t (x)"));
    }
    const QByteArray before = ReadAll(path);
    const QStringList filesBefore = QDir(home.path()).entryList(QDir::Files);

    int asks = 0;
    QStringList messages;
    const PasswordAsker ask = [&](int attempt, const QString& message) {
        ++asks;
        // QCOMPARE leaves its function with a bare return when it fails, which a lambda with a
        // result does not allow, so it sits in a small one without a result.
        [&] { QCOMPARE(attempt, asks); }();
        messages << message;
        // Attempts count from 1. A question beyond the end of the list is answered with a cancel,
        // so it ends the asking and shows up in the count.
        const QString answer = answers.value(attempt - 1, kCancel);
        // No value means cancel, which keeps it apart from an empty password.
        return answer == kCancel ? std::optional<QByteArray>() : answer.toUtf8();
    };
    bool opened = false;
    const StoreOpener open = [&](const QByteArray& password) {
        // Unchanging, so a successful open leaves the folder as it is too.
        Connection::Open(path, password, Connection::Mode::Unchanging);
        // Reached only if the open did not throw, so the flag tells a real success.
        opened = true;
    };
    QString got;
    try {
        // The candidates are tried in this order, so a keyring entry goes before the built-in
        // password.
        const UnlockedPassword unlocked =
            UnlockStore(QStringLiteral("TrvData.mdb"),
                        {{keyring, PasswordSource::Keyring}, {kKey, PasswordSource::BuiltIn}}, open,
                        canAsk ? ask : PasswordAsker());
        got = SourceName(unlocked.source);
        QCOMPARE(unlocked.password, storePassword);
    } catch (const WrongPasswordError& error) {
        // This handler has to stand before the one for StoreError, which would catch this error as
        // well.
        got = QStringLiteral("wrong");
        // Without an asker nobody typed anything, so the number of tries is checked only when
        // asking was possible.
        if (canAsk)
            QVERIFY2(error.message().contains(QStringLiteral("wrong 3 times")),
                     qPrintable(error.message()));
    } catch (const StoreError&) {
        got = QStringLiteral("error");
    }
    QCOMPARE(got, outcome);
    QCOMPARE(asks, asked);
    QCOMPARE(opened, outcome != "wrong" && outcome != "error");
    // The second question has to tell the user that the first answer was wrong. The condition also
    // keeps at(1) within the list.
    if (asks > 1)
        QVERIFY(messages.at(1).contains(QStringLiteral("wrong")));
    QCOMPARE(ReadAll(path), before);
    // No side file or copy may be left behind, whether the open went through or not.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), filesBefore);
}

QTEST_GUILESS_MAIN(TestStoreUnlock)
#include "TestStoreUnlock.moc"
