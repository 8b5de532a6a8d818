#include "OutputFixture.h"
#include "output/ExportFile.h"
#include "output/ExportForms.h"
#include "output/ExportWriter.h"
#include "output/LocaleEncoder.h"
#include "output/OutputError.h"
#include "output/SpreadsheetExport.h"
#include "store/ContactNames.h"
#include "store/PhoneNumberKey.h"
#include "store/StoreError.h"

#include <QBuffer>
#include <QTest>
#include <clocale>

using namespace trv;
using namespace outputtest;

namespace {

// One message of each kind the forms treat apart.
const std::vector<Sms> kFixture = {
    {"+4915112345", "2023-01-02 03:04:05", "Say \"hi\"", 1},
    {"Bob, Jr", "2023-01-02 03:04:06", "line one\nline two", 2},
    {"555", "2023-01-02 03:04:07", "", 0},
    {"556", "say \"when\"", "x", std::nullopt},
    {"557", "2023-01-02 03:04:09", "draft", 3},
};

// Number and date are quoted when their content needs it, but the body is quoted throughout, so an
// empty one gives "". Records end in CR LF, while a line feed inside a body stays as it is.
const QByteArray kFixtureCsv = "+4915112345,2023-01-02 03:04:05,\"Say \"\"hi\"\"\"\r\n"
                               "\"Bob, Jr\",2023-01-02 03:04:06,\"line one\nline two\"\r\n"
                               "555,2023-01-02 03:04:07,\"\"\r\n"
                               "556,\"say \"\"when\"\"\",\"x\"\r\n"
                               "557,2023-01-02 03:04:09,\"draft\"\r\n";

// The label depends on the type: 1 gives From, 2 gives To, and 0, 3 or no type give Number. Text
// is written without quoting, and an empty line closes each record.
const QByteArray kFixtureText = "From:+4915112345\r\nDate:2023-01-02 03:04:05\r\n"
                                "Content:Say \"hi\"\r\n\r\n"
                                "To:Bob, Jr\r\nDate:2023-01-02 03:04:06\r\n"
                                "Content:line one\nline two\r\n\r\n"
                                "Number:555\r\nDate:2023-01-02 03:04:07\r\nContent:\r\n\r\n"
                                "Number:556\r\nDate:say \"when\"\r\nContent:x\r\n\r\n"
                                "Number:557\r\nDate:2023-01-02 03:04:09\r\nContent:draft\r\n\r\n";

// A device that takes a number of bytes and then fails, as a full disk does.
class FailDevice : public QIODevice {
public:
    // The device opens itself, so the writer gets it ready for writing.
    explicit FailDevice(qint64 capacity) : capacity_(capacity) { open(WriteOnly); }

protected:
    // QIODevice requires this function; the device is opened for writing and has nothing to read.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        // A write that would pass the capacity is refused whole. With 65000 of 65536 bytes taken,
        // a write of 1000 fails and written_ stays at 65000.
        if (written_ + size > capacity_) {
            // This is the reason the test expects to find in the exporter's error message.
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written_ += size;
        return size;
    }

private:
    qint64 capacity_;
    qint64 written_ = 0;
};

// Runs the test body under the C library's plain C locale (7-bit ASCII).
class AsciiLocale {
public:
    // The locale belongs to the whole process, so it has to be put back for the tests that follow.
    // The destructor takes it from the environment, as QCoreApplication does at startup on Unix.
    AsciiLocale() { std::setlocale(LC_ALL, "C"); }
    ~AsciiLocale() { std::setlocale(LC_ALL, ""); }
};

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csvQuoting_data();
    void csvQuoting();
    void bothFormsOfTheFixture_data();
    void bothFormsOfTheFixture();
    void listOrderIsKeptAndTheWalkFollowsIt();
    void emptyListReplacesTheFileWithNothing();
    void extensionIsForced_data();
    void extensionIsForced();
    void encodings_data();
    void encodings();
    void localeWithoutTheCharacterWritesTheSubstitute();
    void unknownEncodingIsRefused();
    void failingDeviceIsReportedAndStopsTheWalk_data();
    void failingDeviceIsReportedAndStopsTheWalk();
    void unwritableTargetRaisesAndKeepsNothing();
    void largeListCrossesBatchesInOrder();
    void readerKeepsListOrderInBothModes_data();
    void readerKeepsListOrderInBothModes();
    void spreadsheetSaysWhoWroteWhat();
    void spreadsheetCells_data();
    void spreadsheetCells();
};

// Each text has two expected forms: "quoted" for CsvQuote(), which encloses any text, and "field"
// for CsvField(), which encloses it when a comma, quote or line end calls for it.
void TestExport::csvQuoting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain text is enclosed, a field stays as is") << "abc"
                                                                 << "\"abc\""
                                                                 << "abc";
    QTest::newRow("empty text gives two quotes, an empty field nothing") << ""
                                                                         << "\"\""
                                                                         << "";
    // The text a"b" has two quotes. Doubling them gives a""b"", and the enclosing pair makes
    // "a""b""".
    QTest::newRow("quotes are doubled") << "a\"b\""
                                        << "\"a\"\"b\"\"\""
                                        << "\"a\"\"b\"\"\"";
    QTest::newRow("a comma makes a field quoted") << "a,b"
                                                  << "\"a,b\""
                                                  << "\"a,b\"";
    QTest::newRow("a line feed makes a field quoted") << "a\nb"
                                                      << "\"a\nb\""
                                                      << "\"a\nb\"";
    QTest::newRow("a carriage return makes a field quoted") << "a\rb"
                                                            << "\"a\rb\""
                                                            << "\"a\rb\"";
    QTest::newRow("a semicolon or space does not") << "a; b"
                                                   << "\"a; b\""
                                                   << "a; b";
}

void TestExport::csvQuoting() {
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QFETCH(QString, field);
    QCOMPARE(CsvQuote(text), quoted);
    QCOMPARE(CsvField(text), field);
}

void TestExport::bothFormsOfTheFixture_data() {
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("type 1 writes CSV") << 1 << kFixtureCsv;
    QTest::newRow("type 2 writes text") << 2 << kFixtureText;
    QTest::newRow("any other type writes text") << 0 << kFixtureText;
}

void TestExport::bothFormsOfTheFixture() {
    QFETCH(int, typeIndex);
    QFETCH(QByteArray, expected);
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add(kFixture);
    // The name has no extension, so the file must be read at the returned path, not at the one
    // passed in.
    const QString path = ExportToFile(store.connection(), ids, home.file("out"), typeIndex);
    QCOMPARE(ReadAll(path), expected);
}

void TestExport::listOrderIsKeptAndTheWalkFollowsIt() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add({{"a", "1", "A", 1}, {"b", "2", "B", 1}, {"c", "3", "C", 1}});
    // The list's own order, with a row deleted since the list was filled.
    const std::vector<qint64> list = {ids[2], ids[0], 999, ids[1]};
    std::vector<qsizetype> walk;
    const QString path = ExportToFile(store.connection(), list, home.file("o.csv"), 1,
                                      [&walk](qsizetype position) { walk.push_back(position); });
    QCOMPARE(ReadAll(path), QByteArray("c,3,\"C\"\r\na,1,\"A\"\r\nb,2,\"B\"\r\n"));
    // RecID 999 has no message, so position 2 is skipped. The callback gets positions in the list,
    // not a count of written rows, which would have given 0, 1, 2.
    QCOMPARE(walk, (std::vector<qsizetype>{0, 1, 3}));
}

void TestExport::emptyListReplacesTheFileWithNothing() {
    TempHome home;
    SmsStore store(home);
    const QString path = home.file("empty.csv");
    // The old contents make sure that an export which leaves the file alone does not pass for an
    // empty one.
    WriteFile(path, "old contents");
    bool walked = false;
    QCOMPARE(ExportToFile(store.connection(), {}, path, 1, [&](qsizetype) { walked = true; }),
             path);
    QCOMPARE(ReadAll(path), QByteArray());
    // With no messages there is no position to report, so the callback must not run.
    QVERIFY(!walked);
}

void TestExport::extensionIsForced_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("written");
    QTest::newRow("a .txt name with CSV chosen becomes .csv")
        << "messages.txt" << 1 << "messages.csv";
    QTest::newRow("a .csv name with text chosen becomes .txt")
        << "messages.csv" << 2 << "messages.txt";
    QTest::newRow("no extension gets .csv appended") << "messages" << 1 << "messages.csv";
    QTest::newRow("no extension gets .txt appended") << "messages" << 2 << "messages.txt";
    QTest::newRow("only the final extension is replaced") << "a.b.txt" << 1 << "a.b.csv";
    // The last dot in the whole path is in the folder name. Cutting there would lose "/messages"
    // and write beside the folder.
    QTest::newRow("a dot in a folder name is no extension")
        << "dir.v2/messages" << 1 << "dir.v2/messages.csv";
    QTest::newRow("a trailing dot is an empty extension") << "messages." << 2 << "messages.txt";
    QTest::newRow("the <smses> backup is .xml") << "messages.txt" << 3 << "messages.xml";
}

void TestExport::extensionIsForced() {
    QFETCH(QString, typed);
    QFETCH(int, typeIndex);
    QFETCH(QString, written);
    TempHome home;
    // The folder has to exist first, since the export does not create folders.
    QDir(home.path()).mkpath("dir.v2");
    SmsStore store(home);
    const auto ids = store.add({{"a", "1", "A", 1}});
    const QString path = ExportToFile(store.connection(), ids, home.file(typed), typeIndex);
    QCOMPARE(path, home.file(written));
    QVERIFY(QFileInfo(path).size() > 0);
    // One match shows that no second file is left under the typed name. The listing does not go
    // into subfolders, so the dir.v2 row counts 0.
    QCOMPARE(QDir(home.path()).entryList({"messages*", "a.b*"}, QDir::Files).size(),
             typed.startsWith("dir") ? 0 : 1);
}

void TestExport::encodings_data() {
    QTest::addColumn<QByteArray>("codeset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // These are five characters but six UTF-16 units, because the emoji is a surrogate pair. A
    // single-byte encoding therefore has to give five bytes, not six.
    const QString mixed = QStringLiteral("aé€ж😀");
    QTest::newRow("UTF-8 holds everything") << QByteArray("UTF-8") << mixed << mixed.toUtf8();
    QTest::newRow("ASCII substitutes each character beyond it, a pair once")
        << QByteArray("ANSI_X3.4-1968") << mixed << QByteArray("a????");
    QTest::newRow("Latin-1 keeps é") << QByteArray("ISO-8859-1") << mixed << QByteArray("a\xe9???");
    // The euro sign is byte 0x80 in this code page, though Latin-1 has no place for it. The last
    // two characters are substituted.
    QTest::newRow("code page 1252 keeps é and the euro sign")
        << QByteArray("CP1252") << mixed << QByteArray("a\xe9\x80??");
    QTest::newRow("KOI8-R keeps the Cyrillic letter")
        << QByteArray("KOI8-R") << mixed << QByteArray("a??\xd6?");
    // The forms write their own CR LF, so the encoder must not translate line ends.
    QTest::newRow("line ends pass through")
        << QByteArray("CP1252") << QString("a\r\nb") << QByteArray("a\r\nb");
}

void TestExport::encodings() {
    QFETCH(QByteArray, codeset);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    LocaleEncoder encoder(codeset);
    QCOMPARE(encoder.encode(text), bytes);
    QCOMPARE(encoder.encode(text + text), bytes + bytes); // no state carried over
}

void TestExport::localeWithoutTheCharacterWritesTheSubstitute() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add({{"Zoë", "d", "Grüße €", 1}});
    // Set after the store is filled and kept until the test ends, so that the export takes its
    // encoding from the C locale. ë, ü, ß and € then become one question mark each.
    AsciiLocale ascii;
    const QString path = ExportToFile(store.connection(), ids, home.file("o"), 2);
    QCOMPARE(ReadAll(path), QByteArray("From:Zo?\r\nDate:d\r\nContent:Gr??e ?\r\n\r\n"));
}

void TestExport::unknownEncodingIsRefused() {
    // The refusal comes from the constructor, before any text is encoded.
    QVERIFY_THROWS_EXCEPTION(OutputError, LocaleEncoder("NO-SUCH-CODESET"));
}

void TestExport::failingDeviceIsReportedAndStopsTheWalk_data() {
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a device that fails gives its reason") << false << "No space left on device";
    // The system's full device: the write is refused for want of space.
    QTest::newRow("a full disk is named, with the room needed")
        << true << "the disk is full (at least 2 MB needed): No space left on device";
}

void TestExport::failingDeviceIsReportedAndStopsTheWalk() {
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    OutputRow row;
    row.address = "+49";
    // With an empty date, a CSV record here is 209 bytes: 3 for the number, 2 commas, 202 for the
    // quoted body and 2 for the line end. The 64 KiB device has room for 313 of them.
    row.body = QByteArray(200, 'x');
    FailDevice failing(64 * 1024);
    // On Linux this device opens normally and refuses writes for lack of space, so the error
    // arises during the export and not at opening.
    QFile full(QStringLiteral("/dev/full"));
    if (fullDisk && !full.open(QIODevice::WriteOnly))
        QSKIP("this system has no /dev/full");
    // The cast gives both branches the common type QIODevice, which the conditional needs to yield
    // a reference to either device.
    QIODevice& device = fullDisk ? static_cast<QIODevice&>(full) : failing;
    LocaleEncoder encoder("UTF-8");
    ExportWriter writer(device, ExportKind::Csv, encoder);
    qsizetype added = 0;
    try {
        // The bound lies far beyond the 313 records that fit. If the error came from finish()
        // alone, added would have reached 100000 and the last check would fail.
        for (; added < 100000; ++added) {
            // add() takes the row by move, so each round hands over a copy and keeps the original
            // whole.
            OutputRow copy = row;
            writer.add(std::move(copy));
        }
        writer.finish();
        QFAIL("a full device was taken for success");
    } catch (const OutputError& error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    // The walk stopped early instead of running through a failed export.
    QVERIFY(added < 100000);
}

void TestExport::unwritableTargetRaisesAndKeepsNothing() {
    TempHome home;
    SmsStore store(home);
    const auto ids = store.add({{"a", "1", "A", 1}});
    QVERIFY_THROWS_EXCEPTION(OutputError,
                             ExportToFile(store.connection(), ids, home.file("missing/o"), 1));
    // The failed export must not have created the folder either.
    QVERIFY(!QFileInfo::exists(home.file("missing")));
}

void TestExport::largeListCrossesBatchesInOrder() {
    TempHome home;
    SmsStore store(home);
    std::vector<Sms> messages;
    for (int i = 0; i < 5000; ++i)
        messages.push_back({QString::number(i), "d", QString("m%1").arg(i), 1});
    auto ids = store.add(messages);
    // Rising runs read by range and a shuffled stretch read by lookups.
    std::reverse(ids.begin() + 1000, ids.begin() + 3000);
    // The list now has 4500 entries and jumps from RecID 4000 to 4501, so a read by range has to
    // stop at the gap.
    ids.erase(ids.begin() + 4000, ids.begin() + 4500);
    QByteArray expected;
    for (qint64 id : ids)
        expected += QString("%1,d,\"m%1\"\r\n").arg(id - 1).toUtf8();
    qsizetype last = -1;
    const QString path = ExportToFile(store.connection(), ids, home.file("big.csv"), 1,
                                      [&last](qsizetype position) { last = position; });
    QCOMPARE(ReadAll(path), expected);
    // The last reported position is 4499, which shows that the callback went with the export to
    // the end of the list.
    QCOMPARE(last, qsizetype(ids.size() - 1));
}

void TestExport::readerKeepsListOrderInBothModes_data() {
    QTest::addColumn<bool>("all");
    QTest::newRow("all columns") << true;
    QTest::newRow("output columns") << false;
}

void TestExport::readerKeepsListOrderInBothModes() {
    QFETCH(bool, all);
    TempHome home;
    SmsStore store(home);
    std::vector<Sms> messages;
    // Odd numbers are stored as the type and even ones get no type, so a value carried over from
    // the row before would show.
    for (int i = 0; i < 600; ++i)
        messages.push_back(
            {QString("n%1").arg(i), "d", "b", i % 2 ? std::optional(i) : std::nullopt});
    auto ids = store.add(messages);
    // These are RecIDs 600 down to 501. The range added next runs from 201 to 600, so those
    // hundred stand in the list twice and must be read twice.
    std::vector<qint64> list(ids.rbegin(), ids.rbegin() + 100); // looked up
    list.insert(list.end(), ids.begin() + 200, ids.end());      // read by range
    // Entry 300 is RecID 401, so the rising run jumps from 400 to 402 and 499 entries remain.
    list.erase(list.begin() + 300);                             // a gap in the range
    MessageRowReader reader(store.connection(), list,
                            all ? MessageRowReader::Fields::All : MessageRowReader::Fields::Output);
    MessageRow row;
    qsizetype count = 0;
    while (reader.next(row)) {
        QCOMPARE(row.recId, list[size_t(count)]);
        // position() is the place in the list of the row just read, counted from 0.
        QCOMPARE(reader.position(), count);
        QCOMPARE(row.address, QString("n%1").arg(row.recId - 1));
        // RecID 2 is message 1 and has type 1, while RecID 3 is message 2 and has none.
        QCOMPARE(row.typeTag, row.recId % 2 ? std::nullopt : std::optional<qint32>(row.recId - 1));
        ++count;
    }
    // The loop would also end quietly if the reader stopped early, so the count has to reach the
    // full 499.
    QCOMPARE(count, qsizetype(list.size()));
    OutputRow raw;
    // A reader opened for all columns refuses to fill an OutputRow, even when its list is used up.
    // A MessageRow can be read in both modes, as the loop above does.
    if (all)
        QVERIFY_THROWS_EXCEPTION(StoreError, reader.next(raw));
}

// The spreadsheet's form: a byte-order mark and a header, then each message
// with its direction in words and the number's name, in UTF-8 whatever the
// locale, under the extension .csv; the plain CSV of the same list is as
// it always was.
void TestExport::spreadsheetSaysWhoWroteWhat() {
    AsciiLocale ascii;
    TempHome home;
    SmsStore store(home);
    std::vector<Sms> messages = kFixture;
    messages.push_back({"+4915112345", "2023-01-02 03:04:10", "Grüße \U0001F600", 5});
    messages.push_back({"+4915112346", "2023-01-02 03:04:11", "later", 6});
    messages.push_back({"+4915112347", "2023-01-02 03:04:12", "queued?", 4});
    const auto ids = store.add(messages);
    PhoneKeys keys;
    store.connection().exec(QStringLiteral("begin"));
    SaveContactNames(store.connection(), {{"+4915112345", "Ann, the \"first\""}}, keys);
    store.connection().exec(QStringLiteral("commit"));
    const QString path =
        ExportToFile(store.connection(), ids, home.file("sheet"), int(ExportKind::Spreadsheet));
    QCOMPARE(path, home.file("sheet.csv"));
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Date,Direction,Number,Name,Text\r\n"
        "2023-01-02 03:04:05,received,+4915112345,\"Ann, the \"\"first\"\"\",\"Say \"\"hi\"\"\"\r\n"
        "2023-01-02 03:04:06,sent,\"Bob, Jr\",,\"line one\nline two\"\r\n"
        "2023-01-02 03:04:07,,555,,\r\n"
        "\"say \"\"when\"\"\",,556,,x\r\n"
        "2023-01-02 03:04:09,draft,557,,draft\r\n"
        "2023-01-02 03:04:10,failed,+4915112345,\"Ann, the \"\"first\"\"\","
        "Grüße \xF0\x9F\x98\x80\r\n"
        "2023-01-02 03:04:11,queued,+4915112346,,later\r\n"
        "2023-01-02 03:04:12,outbox,+4915112347,,queued?\r\n";
    QCOMPARE(ReadAll(path), expected);
    const QString csv = ExportToFile(store.connection(), {ids[0]}, home.file("plain"), 1);
    QCOMPARE(ReadAll(csv), QByteArray("+4915112345,2023-01-02 03:04:05,\"Say \"\"hi\"\"\"\r\n"));
}

void TestExport::spreadsheetCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("plain text stays as it is") << "see you" << QByteArray("see you");
    QTest::newRow("a formula gets an apostrophe")
        << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
    QTest::newRow("a plus before text is a formula")
        << "+cmd|' /C calc'!A0" << QByteArray("'+cmd|' /C calc'!A0");
    QTest::newRow("so is a minus") << "-2+3" << QByteArray("'-2+3");
    QTest::newRow("and an at sign") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
    QTest::newRow("and a leading tab") << "\t=1" << QByteArray("'\t=1");
    QTest::newRow("a phone number keeps its plus")
        << "+44 7700 900123" << QByteArray("+44 7700 900123");
    QTest::newRow("a comma is quoted") << "a,b" << QByteArray("\"a,b\"");
    QTest::newRow("empty stays empty") << "" << QByteArray();
}

// Cells a spreadsheet would run as formulas are written as text.
void TestExport::spreadsheetCells() {
    QFETCH(QString, text);
    QFETCH(QByteArray, cell);
    QCOMPARE(SpreadsheetCell(text), cell);
}

QTEST_GUILESS_MAIN(TestExport)
#include "TestExport.moc"
