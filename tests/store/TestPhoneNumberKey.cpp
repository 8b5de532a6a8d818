/*
 * Checks that a phone number gets the same key however it is spelled, and that the threads of one
 * person are found through that key. A table of spellings, regions and keys drives the first test,
 * which asks for each key once directly and twice through short-lived PhoneKeys objects. The
 * second test runs a small list of threads through a single PhoneKeys and compares the thread ids
 * that come back. No store is opened: addresses go in as plain text.
 */
#include "store/PersonThreads.h"
#include "store/PhoneNumberKey.h"

#include <QTest>

using trv::PhoneNumberKey;

class TestPhoneNumberKey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysNumbersInAnySpelling_data();
    void keysNumbersInAnySpelling();
    void findsEveryThreadOfOnePerson();
};

void TestPhoneNumberKey::keysNumbersInAnySpelling_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("key");
    // With region ZZ a number has no national reading, so only one that carries its own country
    // code can become international.
    const QString gbMobile = QStringLiteral("+447700900123");
    QTest::newRow("international with spaces") << "+44 7700 900123"
                                               << "GB" << gbMobile;
    QTest::newRow("national with trunk 0") << "07700900123"
                                           << "GB" << gbMobile;
    QTest::newRow("national without trunk 0") << "7700 900123"
                                              << "GB" << gbMobile;
    QTest::newRow("country code without plus") << "447700900123"
                                               << "GB" << gbMobile;
    QTest::newRow("international access code 00") << "0044 7700 900123"
                                                  << "GB" << gbMobile;
    QTest::newRow("dashes and brackets") << "(07700) 900-123"
                                         << "GB" << gbMobile;
    QTest::newRow("international in another region") << "+44 7700 900123"
                                                     << "DE" << gbMobile;
    QTest::newRow("national of another region") << "030 12345678"
                                                << "DE"
                                                << "+493012345678";
    QTest::newRow("US national") << "(201) 555-0123"
                                 << "US"
                                 << "+12015550123";
    // No country code begins with 0, so without a region these digits cannot be completed; only
    // the space is dropped.
    QTest::newRow("national number without a region keeps its digits") << "07700 900123"
                                                                       << "ZZ"
                                                                       << "07700900123";
    // The same text as in the GB row with trunk 0, but with another key. If remembered keys were
    // looked up by address alone, this row would get +447700900123 from that earlier row.
    QTest::newRow("the same national spelling read without a region") << "07700900123"
                                                                      << "ZZ"
                                                                      << "07700900123";
    // The leading 1 is read as the country code, so 1, 555, 010 and 0100 run together behind a
    // plus.
    QTest::newRow("country code without plus and without a region") << "1 (555) 010-0100"
                                                                    << "ZZ"
                                                                    << "+15550100100";
    QTest::newRow("international number without a region") << "+44 7700 900123"
                                                           << "ZZ" << gbMobile;
    QTest::newRow("short code stays as written") << "12345"
                                                 << "DE"
                                                 << "12345";
    QTest::newRow("short code with a dash keeps its digits") << "80-80"
                                                             << "GB"
                                                             << "8080";
    QTest::newRow("alphanumeric sender stays as written") << "BANK"
                                                          << "GB"
                                                          << "BANK";
    // Keeping only digits would turn this name into "2" and mix it up with other senders.
    QTest::newRow("sender name with digits stays as written") << "Info2Go"
                                                              << "GB"
                                                              << "Info2Go";
    QTest::newRow("a number libphonenumber cannot place keeps its digits") << "0000 000 000 000 000"
                                                                           << "GB"
                                                                           << "0000000000000000";
    // Each member around the ~ is keyed by itself, then the keys are sorted: +4420 comes before
    // +4477, the reverse of the input. A group therefore has one key in whatever order its members
    // are listed.
    QTest::newRow("group members keyed alike, in sorted order") << "07700900123~+44 20 7946 0000"
                                                                << "GB"
                                                                << "+442079460000~+447700900123";
}

void TestPhoneNumberKey::keysNumbersInAnySpelling() {
    QFETCH(QString, address);
    QFETCH(QString, region);
    QFETCH(QString, key);
    QCOMPARE(PhoneNumberKey(address, region), key);
    // Remembered, across every PhoneKeys, for its own region only.
    QCOMPARE(trv::PhoneKeys(region).keyOf(address), key);
    // A second, new object must give the same answer when the key may already be remembered.
    QCOMPARE(trv::PhoneKeys(region).keyOf(address), key);
}

// The threads of one person in any spelling, and no other's.
void TestPhoneNumberKey::findsEveryThreadOfOnePerson() {
    // The last value of each entry is the thread id that the search returns. Entries 1, 2 and 5
    // are one number in three spellings; entry 3 differs from it in the last digit only.
    const std::vector<trv::ContactCount> counts = {
        {QStringLiteral("+447700900123"), 3, QStringLiteral("1")},
        {QStringLiteral("07700 900123"), 2, QStringLiteral("2")},
        {QStringLiteral("07700900124"), 5, QStringLiteral("3")},
        {QStringLiteral("BANK"), 1, QStringLiteral("4")},
        {QStringLiteral("447700900123"), 1, QStringLiteral("5")},
    };
    trv::PhoneKeys keys(QStringLiteral("GB"));
    // The bracketed trunk 0 after the country code has to be dropped, or this spelling would match
    // none of the three.
    QCOMPARE(trv::ThreadsOfNumber(counts, QStringLiteral("+44 (0)7700 900123"), keys),
             QStringList({"1", "2", "5"}));
    // A sender name is its own key, letter case included, so "bank" does not find "BANK".
    QCOMPARE(trv::ThreadsOfNumber(counts, QStringLiteral("bank"), keys), QStringList());
    QCOMPARE(trv::ThreadsOfNumber(counts, QStringLiteral("BANK"), keys), QStringList({"4"}));
}

QTEST_GUILESS_MAIN(TestPhoneNumberKey)
#include "TestPhoneNumberKey.moc"
