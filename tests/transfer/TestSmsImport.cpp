#include "TransferFixture.h"
#include "app/DateText.h"
#include "document/DateTextCache.h"
#include "document/DocumentError.h"
#include "document/SmsImport.h"
#include "document/SyncSmsObj.h"
#include "document/XmlText.h"
#include "store/StoreError.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

using namespace trv;
using namespace transfertest;

namespace {

// The records go inside the one sms element and tail after it, still within smsData. The
// declaration and its line feed take up 39 bytes, which a case below relies on when it cuts them
// off.
QByteArray Doc(const char* records, const char* tail = "") {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<smsData><sms>") + records +
           "</sms>" + tail + "</smsData>";
}

// The document element holding unknown elements nested depth deep in all,
// then an sms of one record.
QByteArray Nested(int depth) {
    // The document element counts as the first level: Nested(256) is r with 255 o elements inside
    // one another. The record that follows reaches only level four (r, sms, item, body), so it
    // shows whether reading goes on properly after the skipped elements.
    const int inner = depth - 1;
    return "<r>" + QByteArray("<o>").repeated(inner) + QByteArray("</o>").repeated(inner) +
           "<sms><item><body>after</body></item></sms></r>";
}

QByteArray Utf16Le(const QString& text) {
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return utf16(text);
}

// The date of 2010-01-01 00:00:00 in the phone's milliseconds.
constexpr char MS_2010[] = "1262304000000";

} // namespace

class TestSmsImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFieldLandsInItsOwnColumn();
    void cachedDateTextEqualsTheHelpers();
    void recordsBecomeRows_data();
    void recordsBecomeRows();
    void terminalIdIsStoredWhereMet_data();
    void terminalIdIsStoredWhereMet();
    void viewIsTold_data();
    void viewIsTold();
    void documentEncodingIsHonoured_data();
    void documentEncodingIsHonoured();
    void refusedDocumentsWriteNothing_data();
    void refusedDocumentsWriteNothing();
    void externalEntityIsNeverRead();
    void refusedRowEndsTheImport();
};

// Each of the fourteen fields goes to its own column, the date both as
// display text and as the phone's own text, and the store numbers the rows.
void TestSmsImport::everyFieldLandsInItsOwnColumn() {
    StoreFixture store;
    const QString path = store.file(QStringLiteral("TrvTmpData.xml"));
    // The value differs from field to field, so two swapped columns would show up. Fourteen fields
    // make seventeen columns because date fills two, and RecID and ModifyTag are not in the
    // document.
    WriteFile(path, Doc("<item><address>a</address><body>b</body><date>1262304000000</date>"
                        "<error__code>e</error__code><id>i</id><locked>l</locked>"
                        "<person>p</person><protocol>r</protocol><read>d</read>"
                        "<reply__path__present>y</reply__path__present><seen>s</seen>"
                        "<status>u</status><threadId>t</threadId><type>3</type></item>"));
    ImportSmsFile(path, *store.db);
    Statement row = store.db->prepare(QStringLiteral(
        "select RecID, ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, locked, "
        "person, protocol, [read], reply__path__present, seen, status, threadId, typeTag "
        "from SmsTable"));
    QVERIFY(row.step());
    QStringList values;
    for (int column = 0; column < 17; ++column)
        values << row.text(column);
    QCOMPARE(values, (QStringList{"1", "0", "a", "b", "2010-01-01 00:00:00", "1262304000000", "e",
                                  "i", "l", "p", "r", "d", "y", "s", "u", "t", "3"}));
    QVERIFY(!row.step());
}

void TestSmsImport::cachedDateTextEqualsTheHelpers() {
    // One cache serves all the texts, so whatever it keeps from one text could affect the next.
    // The helper without a cache gives the expected value each time.
    DateTextCache cache;
    // The fixed texts sit on edges. 86399999 is the last millisecond of 1970-01-01 and 86400000
    // the first of the next day. 253402300799999 ends the year 9999 and -62135596800000 begins the
    // year 1, each followed by its neighbour outside that span. 99999999999999999999 does not fit
    // in 64 bits.
    QStringList texts{"abc",
                      "",
                      " 1262304000000",
                      "+5",
                      "-1",
                      "0",
                      "1e3",
                      "86399999",
                      "86400000",
                      "99999999999999999999",
                      "253402300799999",
                      "253402300800000",
                      "-62135596800000",
                      "-62135596800001",
                      "1262304000000.5"};
    // The fixed seed gives the same numbers in every run, so a failure can be repeated. A pass
    // adds three texts: one that moves on by about 72 minutes from 2010-01-01, then two random
    // ones.
    QRandomGenerator random(42);
    for (int i = 0; i < 20000; ++i) {
        // Long runs within a day, jumps between days, and far-off values.
        texts << QString::number(1'262'304'000'000 + qint64(i) * 4'321'987);
        texts << QString::number(qint64(random.bounded(2e14)) - qint64(1e14));
        // This range reaches below the start of the year 1 and above the end of the year 9999, so
        // values beyond both edges are drawn too.
        texts << QString::number(
            random.bounded(Q_INT64_C(-70000000000000), Q_INT64_C(300000000000000)));
    }
    for (const QString& text : texts)
        QCOMPARE(cache.DateText(text), MillisTextToDateText(text));
}

void TestSmsImport::recordsBecomeRows_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>(
        "rows"); // address|body|dateStr|dateOrgStr|threadId|type|ModifyTag

    // Address, body, both dates and threadId are empty, type is null and ModifyTag is 0. A record
    // without a date gets no display text, unlike the date abc further down, which counts as 0
    // milliseconds.
    QTest::newRow("all fields empty still give a row")
        << Doc("<item><address/><body></body><type/></item>") << QStringList{"|||||null|0"};
    QTest::newRow("names outside the table give an empty row")
        << Doc("<item><foo>1</foo><Body>x</Body></item>") << QStringList{"|||||null|0"};
    QTest::newRow("Address with a capital is not address")
        << Doc("<item><Address>+1</Address><address>+2</address></item>")
        << QStringList{"+2|||||null|0"};
    QTest::newRow("a prefixed name is another name")
        << Doc("<item><x:body xmlns:x=\"urn:x\">no</x:body><body>yes</body></item>")
        << QStringList{"|yes||||null|0"};
    // Android's XML writer spells emoji as two references to surrogate halves.
    QTest::newRow("a pair of surrogate references is one character, a lone half U+FFFD")
        << Doc("<item><body>&#55357;&#56832; &#xD83D;</body></item>")
        << QStringList{QString::fromUtf8("|\xF0\x9F\x98\x80 \xEF\xBF\xBD||||null|0")};
    // The second body replaces the first, but neither the empty one nor the blank one replaces the
    // second.
    QTest::newRow("a repeated body keeps the last non-empty one")
        << Doc("<item><body>one</body><body>two</body><body></body><body>  </body></item>")
        << QStringList{"|two||||null|0"};
    QTest::newRow("a body of white space only is empty")
        << Doc("<item><body> \t\n </body></item>") << QStringList{"|||||null|0"};
    // Only a text of nothing but white space is dropped; spaces around other text stay. CDATA is
    // accepted here because it is the field's only text.
    QTest::newRow("text keeps its own spaces, entities and CDATA")
        << Doc("<item><body> a &amp; &lt;b&gt; </body><address><![CDATA[<x>]]></address></item>")
        << QStringList{"<x>| a & <b> ||||null|0"};
    QTest::newRow("comment around one text node is fine")
        << Doc("<item><body><!-- c --> hi </body></item>") << QStringList{"| hi ||||null|0"};
    QTest::newRow("date gives display text and keeps the phone's text")
        << Doc(QByteArray("<item><date>").append(MS_2010).append("</date></item>").constData())
        << QStringList{QStringLiteral("||2010-01-01 00:00:00|%1||null|0").arg(MS_2010)};
    QTest::newRow("date abc gives the start of 1970")
        << Doc("<item><date>abc</date></item>") << QStringList{"||1970-01-01 00:00:00|abc||null|0"};
    QTest::newRow("type is stored as its number")
        << Doc("<item><type>2</type><threadId>7</threadId></item>") << QStringList{"||||7|2|0"};
    // 99999999999 is a whole number but far above 2147483647, the largest signed 32-bit value, and
    // is expected to give null like the others. The record itself is still stored.
    QTest::newRow("type that is no whole number is stored as null")
        << Doc("<item><type>abc</type></item><item><type>2.5</type></item>"
               "<item><type>99999999999</type></item>")
        << QStringList{"|||||null|0", "|||||null|0", "|||||null|0"};
    // An sms counts only as a child of the document element, so the one inside other is skipped.
    // The names of the document element and of the records are free.
    QTest::newRow("records of any name, in document order, across several sms")
        << QByteArray("<r><sms><a><body>1</body></a><b><body>2</body></b></sms><other><sms>"
                      "<item><body>skipped</body></item></sms></other>"
                      "<sms><item><body>3</body></item></sms></r>")
        << QStringList{"|1||||null|0", "|2||||null|0", "|3||||null|0"};
    QTest::newRow("a document element without children imports nothing")
        << QByteArray("<r/>") << QStringList{};
    QTest::newRow("an sms without records imports nothing") << Doc("") << QStringList{};
    QTest::newRow("unknown elements nested up to the depth cap are skipped")
        << Nested(MAX_ELEMENT_DEPTH) << QStringList{"|after||||null|0"};
    QTest::newRow("multi-line and right-to-left text survives")
        << Doc("<item><body>שלום\nعالم \xF0\x9F\x98\x80</body></item>")
        << QStringList{QStringLiteral("|שלום\nعالم 😀||||null|0")};
}

void TestSmsImport::recordsBecomeRows() {
    QFETCH(QByteArray, document);
    QFETCH(QStringList, rows);
    StoreFixture store;
    const QString path = store.file(QStringLiteral("TrvTmpData.xml"));
    WriteFile(path, document);
    ImportSmsFile(path, *store.db);
    QCOMPARE(Rows(*store.db), rows);
}

void TestSmsImport::terminalIdIsStoredWhereMet_data() {
    QTest::addColumn<QByteArray>("document");
    // Qt Test stores a plain literal streamed into a row as a QString, so this column must have
    // that type. A document has to be made a QByteArray first.
    QTest::addColumn<QString>("terminalId");
    QTest::addColumn<int>("rowCount");
    QTest::newRow("after sms") << Doc("<item/>", "<terminalId>T1</terminalId>") << "T1" << 1;
    QTest::newRow("before sms") << QByteArray(
                                       "<r><terminalId>T1</terminalId><sms><item/></sms></r>")
                                << "T1" << 1;
    QTest::newRow("the last of several stays")
        << QByteArray("<r><terminalId>A</terminalId><terminalId>B</terminalId></r>") << "B" << 0;
    // A missing terminalId and an empty one differ: the first leaves the value that the test
    // stored beforehand, the second overwrites it with an empty text.
    QTest::newRow("none leaves it unchanged") << Doc("<item/>") << "before" << 1;
    QTest::newRow("an empty one empties it") << QByteArray("<r><terminalId/></r>") << "" << 0;
}

void TestSmsImport::terminalIdIsStoredWhereMet() {
    QFETCH(QByteArray, document);
    QFETCH(QString, terminalId);
    QFETCH(int, rowCount);
    StoreFixture store;
    UpdateSyncMainField(store.db.get(), QStringLiteral("SmsTerId"), QStringLiteral("before"));
    const QString path = store.file(QStringLiteral("doc.xml"));
    WriteFile(path, document);
    ImportSmsFile(path, *store.db);
    QCOMPARE(TerminalId(*store.db), terminalId);
    QCOMPARE(Count(*store.db, "SmsTable"), rowCount);
}

void TestSmsImport::viewIsTold_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<PhoneView>("view");
    QTest::newRow("all folders") << Doc("<item/>", "<view>all</view>") << PhoneView::All;
    QTest::newRow("received and sent, before the records")
        << QByteArray("<r><view>received-sent</view><sms><item/></sms></r>")
        << PhoneView::ReceivedSent;
    QTest::newRow("missing") << Doc("<item/>") << PhoneView::NotSaid;
    QTest::newRow("a word we do not know")
        << Doc("<item/>", "<view>some</view>") << PhoneView::NotSaid;
    QTest::newRow("case counts") << Doc("<item/>", "<view>ALL</view>") << PhoneView::NotSaid;
    QTest::newRow("empty") << Doc("<item/>", "<view/>") << PhoneView::NotSaid;
}

void TestSmsImport::viewIsTold() {
    QFETCH(QByteArray, document);
    QFETCH(PhoneView, view);
    QBuffer device(&document);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const SmsDocumentTally tally = ReadSmsDocument(device, {[](SyncSmsObj&) {}, {}});
    QCOMPARE(tally.view, view);
    QCOMPARE(tally.records, qint64(document.count("<item/>")));
}

void TestSmsImport::documentEncodingIsHonoured_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("body");
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><r><sms><item><body>Grüße "
                       "😀</body></item></sms></r>");
    const QString greeting = QStringLiteral("Grüße 😀");
    QTest::newRow("UTF-16 with its byte-order mark")
        << Utf16Le(text.arg(QLatin1String("UTF-16"))) << greeting;
    // Cutting two bytes removes the mark FF FE. The declaration says only UTF-16, so the byte
    // order has to be told from the bytes, which now start with 3C 00.
    QTest::newRow("UTF-16 without its byte-order mark")
        << Utf16Le(text.arg(QLatin1String("UTF-16"))).mid(2) << greeting;
    QTest::newRow("UTF-8 with its byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + text.arg(QLatin1String("UTF-8")).toUtf8() << greeting;
    QTest::newRow("UTF-8 without declaration")
        << QStringLiteral("<r><sms><item><body>Grüße 😀</body></item></sms></r>").toUtf8()
        << greeting;
    const auto utf16Body = [](const QString& body) {
        return Utf16Le(QStringLiteral("<r><sms><item><body>%1</body></item></sms></r>").arg(body));
    };
    const QString high(QChar(0xD83D)), low(QChar(0xDE00));
    // The high half is followed by b and the low half is preceded by it, so neither has a partner
    // and each becomes one U+FFFD.
    QTest::newRow("a lone UTF-16 surrogate becomes the replacement character")
        << utf16Body("a" + high + "b" + low) << QStringLiteral("a\uFFFDb\uFFFD");
    QTest::newRow("surrogates in the wrong order are two replacement characters")
        << utf16Body("a" + low + high) << QStringLiteral("a\uFFFD\uFFFD");
    QTest::newRow("a surrogate pair stays one character")
        << utf16Body("a" + high + low + "b") << QStringLiteral("a😀b");
}

void TestSmsImport::documentEncodingIsHonoured() {
    QFETCH(QByteArray, document);
    QFETCH(QString, body);
    StoreFixture store;
    const QString path = store.file(QStringLiteral("doc.xml"));
    WriteFile(path, document);
    ImportSmsFile(path, *store.db);
    QCOMPARE(Rows(*store.db), QStringList{QStringLiteral("|%1||||null|0").arg(body)});
}

void TestSmsImport::refusedDocumentsWriteNothing_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("reason"); // a word the error must name
    // Where this record stands ahead of the bad part, a row left in the table would show that the
    // import kept something it had read before it met the error.
    const QByteArray good = "<item><body>kept?</body></item>";
    QTest::newRow("not well-formed after good records")
        << Doc(good + "<item><body>x</item>") << "well-formed";
    // The declaration with its line feed takes 39 bytes, smsData 9, sms 5 and item 6, which makes
    // 59. The cut at 60 therefore falls just after the opening bracket of the body tag.
    QTest::newRow("cut short") << Doc(good).left(60) << "well-formed";
    QTest::newRow("garbage after the document element") << Doc(good) + "<second/>"
                                                        << "well-formed";
    QTest::newRow("an empty file") << QByteArray() << "well-formed";
    QTest::newRow("a field holding an element")
        << Doc(good + "<item><body>a<b>bold</b></body></item>") << "holds the element";
    // The name extra is not a known field, yet the rule that a field holds no element applies to
    // it as well.
    QTest::newRow("an unknown field holding an element")
        << Doc(good + "<item><extra><b/></extra></item>") << "holds the element";
    QTest::newRow("terminalId holding an element")
        << Doc(good, "<terminalId><x/></terminalId>") << "holds the element";
    // The comment splits the text into the nodes a and b. The import has to refuse the field, not
    // join the two or pick one.
    QTest::newRow("a field of two text nodes")
        << Doc(good + "<item><body>a<!-- c -->b</body></item>") << "more than one text node";
    QTest::newRow("a field of text and CDATA")
        << Doc(good + "<item><body>a<![CDATA[b]]></body></item>") << "more than one text node";
    // The entity a stands for 10 characters and each later one for ten times the one before, so h
    // makes 100 million and the ten references in the body a thousand million, all from a few
    // hundred bytes. The expected reason names the declarations, so the refusal does not hang on
    // the size of the expanded text.
    QTest::newRow("an entity-expansion bomb")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                      "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                      "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                      "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
                      "<r><sms><item><body>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</body></item></sms></r>")
        << "declares entities";
    QTest::newRow("an undeclared entity")
        << Doc(good + "<item><body>&nope;</body></item>") << "nope";
    const QString utf = Doc(good);
    QStringEncoder utf32(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    // In both UTF-32 cases the text still declares utf-8, so the encoding has to be told from the
    // bytes themselves.
    QTest::newRow("UTF-32 with its byte-order mark") << QByteArray(utf32(utf)) << "UTF-32";
    QTest::newRow("UTF-32 without a byte-order mark")
        << QByteArray(QStringEncoder(QStringEncoder::Utf32BE)(utf)) << "UTF-32";
    QTest::newRow("UTF-16 of odd length") << Utf16Le(utf) + "\n"
                                          << "odd number";
    // Cutting 39 bytes takes off the XML declaration and its line feed. A declaration may stand
    // only at the very start of a document, so after a DOCTYPE it would be an error of its own.
    QTest::newRow("a second DOCTYPE")
        << "<!DOCTYPE r><!DOCTYPE r>" + Doc(good).mid(39) << "document type declaration";
    QTest::newRow("a DOCTYPE inside the document element")
        << Doc(good, "<!DOCTYPE r>") << "document type declaration";
    QTest::newRow("a DOCTYPE inside a field")
        << Doc("<item><body>a<!DOCTYPE r></body></item>") << "document type declaration";
    QTest::newRow("a DOCTYPE after the document element") << Doc(good) + "<!DOCTYPE r>"
                                                          << "document type declaration";
    QTest::newRow("a markup declaration inside an element")
        << Doc(good + "<item><!ENTITY x \"y\"></item>") << "well-formed";
    // This is one level more than the case accepted in recordsBecomeRows. The number 256 is
    // written out in the expected reason and not taken from MAX_ELEMENT_DEPTH.
    QTest::newRow("elements nested past the depth cap")
        << Nested(MAX_ELEMENT_DEPTH + 1) << "nested more than 256";
    // The absent end tags would also make this document not well-formed. The reason asked for is
    // the depth, so the check has to stop the reading before the end is reached.
    QTest::newRow("elements nested a million deep, never closed")
        << "<r>" + QByteArray("<o>").repeated(1000000) << "nested more than 256";
}

void TestSmsImport::refusedDocumentsWriteNothing() {
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    StoreFixture store;
    const QString path = store.file(QStringLiteral("doc.xml"));
    WriteFile(path, document);
    // With the caller's transaction, and without one (the import's own).
    for (const bool callerTransaction : {true, false}) {
        try {
            std::optional<Transaction> transaction;
            if (callerTransaction)
                transaction.emplace(*store.db);
            ImportSmsFile(path, *store.db);
            QFAIL("the document was taken");
        } catch (const DocumentError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QCOMPARE(Count(*store.db, "SmsTable"), 0);
        QCOMPARE(TerminalId(*store.db), QString());
    }
}

void TestSmsImport::externalEntityIsNeverRead() {
    StoreFixture store;
    const QString secret = store.file(QStringLiteral("secret.txt"));
    WriteFile(secret, "top secret");
    const QByteArray document = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                                QFile::encodeName(secret) +
                                "\">]><r><sms><item><body>&x;</body></item></sms></r>";
    const QString path = store.file(QStringLiteral("doc.xml"));
    WriteFile(path, document);
    QVERIFY_THROWS_EXCEPTION(DocumentError, ImportSmsFile(path, *store.db));
    QCOMPARE(Count(*store.db, "SmsTable"), 0);

    // Referred to through an external DTD the parser never reads: still refused.
    WriteFile(path, "<!DOCTYPE r SYSTEM \"file://" + QFile::encodeName(secret) +
                        "\"><r><sms><item><body>&x;</body></item></sms></r>");
    QVERIFY_THROWS_EXCEPTION(DocumentError, ImportSmsFile(path, *store.db));
    QCOMPARE(Count(*store.db, "SmsTable"), 0);
}

void TestSmsImport::refusedRowEndsTheImport() {
    StoreFixture store;
    // In SQLite raise(abort) undoes only the statement that set off the trigger and keeps the
    // transaction open, so the earlier row is still there to be seen inside the block below.
    store.db->exec(QStringLiteral("create trigger refuse before insert on SmsTable when "
                                  "new.body = 'refuse' begin select raise(abort, 'no'); end"));
    const QString path = store.file(QStringLiteral("doc.xml"));
    WriteFile(path, Doc("<item><body>1</body></item><item><body>refuse</body></item>"
                        "<item><body>3</body></item>"));
    {
        // Nothing commits this transaction, so the end of the block rolls it back. The count of 0
        // has to be taken after the block, and the row comparison inside it.
        Transaction transaction(*store.db);
        QVERIFY_THROWS_EXCEPTION(StoreError, ImportSmsFile(path, *store.db));
        // The row before the refused one went in; the caller's roll-back decides.
        QCOMPARE(Rows(*store.db), QStringList{"|1||||null|0"});
    }
    QCOMPARE(Count(*store.db, "SmsTable"), 0);
}

QTEST_GUILESS_MAIN(TestSmsImport)
#include "TestSmsImport.moc"
