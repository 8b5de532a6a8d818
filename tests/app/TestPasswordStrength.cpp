/*
 * Checks the strength estimated for sample passwords, from a repeated letter to a long phrase.
 * Each row names the exact level expected, and the test then adds three characters to the same
 * password to see that the estimated bits do not drop.
 */
#include "app/PasswordStrength.h"
#include "app/Settings.h"

#include <QTest>

using namespace trv;
using Level = PasswordStrength::Level;

// The strength shown while a new store password is typed.
class TestPasswordStrength : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void estimate_data();
    void estimate();
};

void TestPasswordStrength::estimate_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<Level>("level");
    QTest::newRow("empty is weak") << "" << Level::Weak;
    QTest::newRow("the built-in password is worth nothing")
        << QString::fromLatin1(DEFAULT_STORE_PASSWORD) << Level::Weak;
    QTest::newRow("one letter repeated is weak") << "aaaaaaaaaaaaaaaaaaaa" << Level::Weak;
    QTest::newRow("a run of letters is weak") << "abcdefghijklmnopqrst" << Level::Weak;
    // The run passes from 0 back to 9 in the middle and must still count as one run.
    QTest::newRow("a run of digits down is weak") << "987654321098765" << Level::Weak;
    QTest::newRow("a common word with a year is fair at best") << "Password2024!" << Level::Fair;
    QTest::newRow("eight mixed characters are fair") << "Xk9#mQ2v" << Level::Fair;
    QTest::newRow("twelve mixed characters are strong") << "Xk9#mQ2vL7$p" << Level::Strong;
    QTest::newRow("a long phrase is very strong")
        << "correct horse battery staple" << Level::VeryStrong;
    QTest::newRow("a phrase in Cyrillic is very strong")
        << QString::fromUtf8("Привет, мир! Как дела?") << Level::VeryStrong;
    // In a QString each emoji is a pair of two different units, so the repetition shows only when
    // whole characters are compared.
    QTest::newRow("one emoji repeated is weak")
        << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
        << Level::Weak;
}

void TestPasswordStrength::estimate() {
    QFETCH(QString, password);
    QFETCH(Level, level);
    const PasswordStrength strength = EstimatePasswordStrength(password);
    // Levels are compared as ints so that a failure prints both numbers.
    QCOMPARE(int(strength.level), int(level));
    // A longer password of the same kind is never weaker.
    if (!password.isEmpty())
        QVERIFY(EstimatePasswordStrength(password + QStringLiteral("#q7")).bits >= strength.bits);
}

QTEST_GUILESS_MAIN(TestPasswordStrength)
#include "TestPasswordStrength.moc"
