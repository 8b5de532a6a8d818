/*
 * Checks that trv::GroupContacts merges threads whose addresses are the same phone number in a
 * given region, and leaves other senders apart. Each data row supplies a region, the input threads
 * and the expected groups in order. The test function runs once per row, builds a fresh PhoneKeys
 * for that region, and compares the result field by field before checking the message total.
 */
#include "store/ContactGroups.h"

#include <QTest>

using trv::ContactCount;
using trv::ContactGroup;

// A group as the table writes it: its threads, its count and its number.
struct Expected {
    QStringList threads;
    // Sum over the group's threads, so counts 3, 5 and 1 give 9.
    qint32 num;
    // Spelling used by the thread with the most messages; on a tie the earlier thread's spelling
    // is expected.
    QString number;
};
using Counts = std::vector<ContactCount>;
using Groups = std::vector<Expected>;
// QTest keeps column values in QVariant, so both vector types must be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Counts)
Q_DECLARE_METATYPE(Groups)

class TestContactGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsThreadsByPerson_data();
    void groupsThreadsByPerson();
};

namespace {
// Takes the id first for readable rows, while the aggregate wants address, count, id.
ContactCount Thread(const char* id, const char* address, qint32 num) {
    return {QString::fromUtf8(address), num, QString::fromLatin1(id)};
}
} // namespace

void TestContactGroups::groupsThreadsByPerson_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<Groups>("groups");
    QTest::newRow("international, national with trunk 0, and without plus are one person")
        << "GB"
        << Counts{Thread("1", "+44 7700 900123", 3), Thread("2", "07700900123", 5),
                  Thread("3", "447700900123", 1)}
        << Groups{{{"1", "2", "3"}, 9, "07700900123"}};
    // Thread 4 joins thread 1, so that group stays first although the other has more messages.
    // Threads 2 and 3 tie at 4, and the earlier spelling wins.
    QTest::newRow("national without trunk 0, spaces and dashes join the first thread's place")
        << "GB"
        << Counts{Thread("1", "07700 900124", 2), Thread("2", "+44 7700 900123", 4),
                  Thread("3", "7700-900-123", 4), Thread("4", "0770-090-0124", 1)}
        << Groups{{{"1", "4"}, 3, "07700 900124"}, {{"2", "3"}, 8, "+44 7700 900123"}};
    QTest::newRow("national numbers are read in the region given")
        << "DE"
        << Counts{Thread("1", "030 12345678", 2), Thread("2", "+49 30 12345678", 2),
                  Thread("3", "07700900123", 1)}
        << Groups{{{"1", "2"}, 4, "030 12345678"}, {{"3"}, 1, "07700900123"}};
    // Punctuation is ignored, but +448080 is not taken as the international form of 8080.
    QTest::newRow("short codes group only with their own digits")
        << "GB"
        << Counts{Thread("1", "80-80", 2), Thread("2", "8080", 3), Thread("3", "+448080", 1)}
        << Groups{{{"1", "2"}, 5, "8080"}, {{"3"}, 1, "+448080"}};
    QTest::newRow("alphanumeric senders stay as written, letter case counts")
        << "GB" << Counts{Thread("1", "BANK", 7), Thread("2", "Bank", 1), Thread("3", "BANK", 2)}
        << Groups{{{"1", "3"}, 9, "BANK"}, {{"2"}, 1, "Bank"}};
    QTest::newRow("threads without an address are never joined")
        << "GB" << Counts{Thread("1", "", 2), Thread("2", "", 3)}
        << Groups{{{"1"}, 2, ""}, {{"2"}, 3, ""}};
    QTest::newRow("one thread per person reads as before")
        << "GB" << Counts{Thread("7", "+44 7700 900123", 3), Thread("8", "BANK", 1)}
        << Groups{{{"7"}, 3, "+44 7700 900123"}, {{"8"}, 1, "BANK"}};
    QTest::newRow("no threads, no groups") << "GB" << Counts{} << Groups{};
}

void TestContactGroups::groupsThreadsByPerson() {
    QFETCH(QString, region);
    QFETCH(Counts, counts);
    QFETCH(Groups, groups);
    trv::PhoneKeys keys(region);
    const std::vector<ContactGroup> found = trv::GroupContacts(counts, keys);
    // QCOMPARE returns from the function on a mismatch, which keeps groups[i] below within bounds.
    QCOMPARE(found.size(), groups.size());
    qint64 total = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].threads, groups[i].threads);
        QCOMPARE(found[i].num, groups[i].num);
        QCOMPARE(found[i].number, groups[i].number);
        // Groups without an address share the same empty number yet stay separate, so their key is
        // not compared.
        if (!found[i].number.isEmpty())
            QCOMPARE(found[i].key, keys.keyOf(found[i].number));
        total += found[i].num;
    }
    // Every message is counted once.
    qint64 counted = 0;
    // Summing the input independently also catches a row whose expected counts don't add up.
    for (const ContactCount& count : counts)
        counted += count.num;
    QCOMPARE(total, counted);
}

// Runs with a QCoreApplication, so no display is needed. The moc include is required because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestContactGroups)
#include "TestContactGroups.moc"
