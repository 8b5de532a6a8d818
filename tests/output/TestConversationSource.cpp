#include "OutputFixture.h"
#include "output/ConversationOrder.h"
#include "output/ConversationRows.h"
#include "output/TextLinks.h"
#include "store/ConversationSource.h"
#include "store/PhoneNumberKey.h"
#include "store/Schema.h"

#include <QTest>

using namespace trv;
using namespace outputtest;

// Lets a test table column hold a list of messages, as QTest keeps its data by meta type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<Sms>)

namespace {

// Two spellings of one British number and a stranger's number.
const QString kIntl = QStringLiteral("+44 7700 900123");
const QString kNational = QStringLiteral("07700900123");
const QString kOther = QStringLiteral("+447700900999");

// A null date gives a null string and "" an empty one, so the tables can hold both forms of an
// undated message. The type defaults to 1, and std::nullopt stands for a message of no type.
Sms At(const QString& address, const char* date, const char* body, const char* thread,
       std::optional<qint32> type = 1) {
    return {address, date ? QString::fromLatin1(date) : QString(), QString::fromUtf8(body), type,
            QString::fromLatin1(thread)};
}

// The bodies are distinct within each table row, so they are enough to identify the messages and
// their order.
QStringList Bodies(const std::vector<MessageRow>& rows) {
    QStringList bodies;
    for (const MessageRow& row : rows)
        bodies << row.body;
    return bodies;
}

} // namespace

// The conversation's reading order from the store, chunk by chunk from the
// newest backwards, and the rows a view shows for it.
class TestConversationSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sidesAndMarks_data();
    void sidesAndMarks();
    void readsInDateOrderAcrossSpellings_data();
    void readsInDateOrderAcrossSpellings();
    void daySeparators_data();
    void daySeparators();
    void linksInText_data();
    void linksInText();
};

// Types 2 to 6 belong to the user, while 1 and no type belong to the other person. Only 3 and 5
// carry a mark. Marks are stored as int so that the column needs no meta type of its own.
void TestConversationSource::sidesAndMarks_data() {
    QTest::addColumn<int>("type"); // 0: NULL
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("mark");
    QTest::newRow("received sits on their side") << 1 << false << int(ConversationMark::None);
    QTest::newRow("a message of no type counts as received")
        << 0 << false << int(ConversationMark::None);
    QTest::newRow("sent sits on the user's side") << 2 << true << int(ConversationMark::None);
    QTest::newRow("a draft is the user's, marked") << 3 << true << int(ConversationMark::Draft);
    QTest::newRow("outbox is the user's") << 4 << true << int(ConversationMark::None);
    QTest::newRow("failed is the user's, marked not sent")
        << 5 << true << int(ConversationMark::NotSent);
    QTest::newRow("queued is the user's") << 6 << true << int(ConversationMark::None);
}

void TestConversationSource::sidesAndMarks() {
    QFETCH(int, type);
    QFETCH(bool, own);
    QFETCH(int, mark);
    // The table's 0 becomes an empty optional here, so a stored type of 0 is not what that row
    // tests.
    const std::optional<qint32> tag = type ? std::optional<qint32>(type) : std::nullopt;
    QCOMPARE(SideOf(tag) == ConversationSide::Own, own);
    QCOMPARE(int(MarkOf(tag)), mark);
    // Ties the text to the mark: None has no text, and Draft and NotSent must each have one.
    QCOMPARE(MarkText(MarkOf(tag)).isEmpty(), mark == int(ConversationMark::None));
}

void TestConversationSource::readsInDateOrderAcrossSpellings_data() {
    QTest::addColumn<std::vector<Sms>>("stored");
    QTest::addColumn<QStringList>("expected");
    // Each spelling has its own thread, so reading thread by thread would give a1, a2, b1, b2. The
    // minutes 00, 01, 02 and 03 demand a1, b1, a2, b2.
    QTest::newRow("two spellings interleave by date")
        << std::vector<Sms>{At(kIntl, "2024-03-01 10:00:00", "a1", "1"),
                            At(kIntl, "2024-03-01 10:02:00", "a2", "1", 2),
                            At(kNational, "2024-03-01 10:01:00", "b1", "2"),
                            At(kNational, "2024-03-01 10:03:00", "b2", "2", 5)}
        << QStringList{"a1", "b1", "a2", "b2"};
    QTest::newRow("dates read in date order, not in the order stored")
        << std::vector<Sms>{At(kIntl, "2024-03-02 09:00:00", "late", "1"),
                            At(kIntl, "2024-03-01 09:00:00", "early", "1", 2),
                            At(kIntl, "2024-03-01 23:59:59", "evening", "1")}
        << QStringList{"early", "evening", "late"};
    // A null date and an empty date count as the same: the empty one keeps its stored place
    // between the two null ones, across both threads.
    QTest::newRow("undated messages read last, in the order stored")
        << std::vector<Sms>{At(kIntl, nullptr, "undated first", "1"),
                            At(kNational, "2024-03-01 10:00:00", "dated", "2"),
                            At(kIntl, "", "empty date", "1", 3),
                            At(kNational, nullptr, "undated last", "2")}
        << QStringList{"dated", "undated first", "empty date", "undated last"};
    // The threads here are 2, 1, 2, so breaking the tie by thread would wrongly put "two" first.
    QTest::newRow("equal dates keep the order stored")
        << std::vector<Sms>{At(kNational, "2024-03-01 10:00:00", "one", "2"),
                            At(kIntl, "2024-03-01 10:00:00", "two", "1"),
                            At(kNational, "2024-03-01 10:00:00", "three", "2")}
        << QStringList{"one", "two", "three"};
    QTest::newRow("another person's thread is left out")
        << std::vector<Sms>{At(kOther, "2024-03-01 10:00:00", "stranger", "3"),
                            At(kIntl, "2024-03-01 11:00:00", "mine", "1")}
        << QStringList{"mine"};
    // The stranger's message must not count as history, so the source has to reach its start with
    // nothing read.
    QTest::newRow("a person without messages reads as nothing")
        << std::vector<Sms>{At(kOther, "2024-03-01 10:00:00", "stranger", "3")} << QStringList{};
}

// Whatever the chunk size, the chunks put in front of each other make the
// whole conversation, and the source says when it reached the start.
void TestConversationSource::readsInDateOrderAcrossSpellings() {
    QFETCH(std::vector<Sms>, stored);
    QFETCH(QStringList, expected);
    TempHome home;
    SmsStore store(home);
    // SmsStore creates just the table, so the indexes are added here before the messages.
    for (const char* index : CREATE_SMS_INDEXES)
        store.connection().exec(QLatin1String(index));
    store.add(stored);
    // A size of 1 puts a chunk border between each two messages, including equal dates and undated
    // ones, while 100 takes each of these conversations in a single read.
    for (const int chunk : {1, 2, 3, 100}) {
        // The national spelling has no country code, so the keys need the region GB to match it
        // with +44. Reading uses a source up, which is why each size starts with a new one.
        PhoneKeys keys(QStringLiteral("GB"));
        const auto source = ConversationSource::OfPerson(store.connection(), kIntl, keys);
        QStringList read;
        int chunks = 0;
        while (!source->atStart()) {
            const std::vector<MessageRow> older = source->readOlder(chunk);
            // A chunk may hold fewer messages than asked for. The end is told by atStart(), not by
            // a short chunk.
            QVERIFY(int(older.size()) <= chunk);
            // Although the chunks run backwards in time, the messages within each one run
            // forwards.
            QVERIFY(std::is_sorted(older.begin(), older.end(), ReadsBefore));
            // If the first chunk is a2, b2 and the next a1, b1, putting the later one in front
            // gives a1, b1, a2, b2.
            read = Bodies(older) + read;
            // Even one message per chunk needs no more reads than there are stored messages, with
            // two to spare for empty reads. For four messages the limit is six, which turns an
            // endless loop into a failure.
            QVERIFY2(++chunks <= int(stored.size()) + 2, "the source never reaches the start");
        }
        QCOMPARE(read, expected);
        // Reading on past the start must give nothing, not the oldest messages again.
        QVERIFY(source->readOlder(chunk).empty());
    }
}

// The chunks are listed in the order they are prepended, newest first, while the expected rows run
// from top to bottom.
void TestConversationSource::daySeparators_data() {
    QTest::addColumn<QStringList>("dates"); // one chunk per "|"
    QTest::addColumn<QStringList>("rows");  // "day" for a separator, "*" for a message
    QTest::newRow("one day, one separator")
        << QStringList{"2024-03-01 10:00:00,2024-03-01 11:00:00"}
        << QStringList{"2024-03-01", "*", "*"};
    QTest::newRow("each new day gets a separator")
        << QStringList{"2024-03-01 23:59:59,2024-03-02 00:00:00"}
        << QStringList{"2024-03-01", "*", "2024-03-02", "*"};
    // The two trailing commas split into two empty dates, giving three messages. The undated
    // separator has an empty day, seen as "" in the expected rows.
    QTest::newRow("undated messages share one separator after the dated ones")
        << QStringList{"2024-03-01 10:00:00,,"} << QStringList{"2024-03-01", "*", "", "*", "*"};
    // 2024-03-01 is split over both chunks. Its old separator would stand between the day's two
    // messages once the older one is put above it, so it has to go.
    QTest::newRow("an older chunk that continues the top day keeps one separator")
        << QStringList{"2024-03-01 12:00:00,2024-03-02 08:00:00",
                       "2024-02-29 10:00:00,2024-03-01 09:00:00"}
        << QStringList{"2024-02-29", "*", "2024-03-01", "*", "*", "2024-03-02", "*"};
    QTest::newRow("an older chunk of an earlier day adds its own separator")
        << QStringList{"2024-03-02 08:00:00", "2024-03-01 09:00:00"}
        << QStringList{"2024-03-01", "*", "2024-03-02", "*"};
}

// The separators come out the same whether the messages arrive at once or
// in older chunks, and prepend() announces what it did.
void TestConversationSource::daySeparators() {
    QFETCH(QStringList, dates);
    QFETCH(QStringList, rows);
    ConversationRows shown;
    for (const QString& chunk : dates) {
        std::vector<MessageRow> older;
        for (const QString& date : chunk.split(QLatin1Char(','))) {
            MessageRow message;
            message.dateStr = date;
            older.push_back(message);
        }
        const int before = shown.count();
        const ConversationRows::Change change = shown.prepend(older);
        // In the split day case four rows are shown first. Removing the top separator and
        // inserting four rows gives 4 - 1 + 4 = 7, the length of the expected list. A view that
        // follows the reported change depends on this sum.
        QCOMPARE(shown.count(), before - int(change.removedTop) + change.inserted);
    }
    QStringList got;
    for (int row = 0; row < shown.count(); ++row)
        got << (shown.at(row).separator ? shown.at(row).day : QStringLiteral("*"));
    QCOMPARE(got, rows);
}

void TestConversationSource::linksInText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links"); // "start+length url"
    // "see " takes 4 characters and the address 25, so the link ends just before the full stop at
    // position 29.
    QTest::newRow("a web address ending a sentence leaves the full stop")
        << "see https://example.org/a?b=1." << QStringList{"4+25 https://example.org/a?b=1"};
    // The length covers the 15 characters in the text, not the longer URL with its added scheme.
    QTest::newRow("an address starting with www opens over https")
        << "www.example.org" << QStringList{"0+15 https://www.example.org"};
    // The link spans 15 characters with the spaces, but the URL keeps just the plus sign and the
    // digits.
    QTest::newRow("an international number with spaces dials without them")
        << "call +44 7700 900123 now" << QStringList{"5+15 tel:+447700900123"};
    // The dashes are dropped from the URL and the leading 0 stays, with no country code put in.
    QTest::newRow("a national number with dashes")
        << "07700-900-123" << QStringList{"0+13 tel:07700900123"};
    // The date has eight digits joined by dashes, much like a phone number, so digits and
    // separators alone must not make a link.
    QTest::newRow("a date, a time and a short code are no numbers")
        << "on 2024-03-01 at 10:30 text 12345" << QStringList{};
    QTest::newRow("digits inside a word are no number") << "ref A1234567B" << QStringList{};
}

void TestConversationSource::linksInText() {
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QStringList found;
    for (const TextLink& link : LinksIn(text))
        found
            << QStringLiteral("%1+%2 %3").arg(link.start).arg(link.length).arg(link.url.toString());
    QCOMPARE(found, links);
}

QTEST_GUILESS_MAIN(TestConversationSource)
#include "TestConversationSource.moc"
