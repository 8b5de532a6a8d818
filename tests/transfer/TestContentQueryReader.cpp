#include "document/ContentQueryReader.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace trv;

// The reader of "content query" output, on output as the tool prints it.
class TestContentQueryReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_data();
    void rows();
    void failures_data();
    void failures();
    void projectionNamesTheColumnsBodyLast();
    void printedColumns_data();
    void printedColumns();
    void oversizedRowsAndValues_data();
    void oversizedRowsAndValues();
};

// One record as "id|threadId|address|dateOrgStr|dateStr|type|read|seen|status|locked|
// error__code|protocol|reply__path__present|person|body".
static QString Show(const SyncSmsObj& r) {
    return QStringList{
        r.idStr, r.threadId, r.address, r.dateOrgStr, r.dateStr,  r.typeTag,          r.read,
        r.seen,  r.status,   r.locked,  r.errorCode,  r.protocol, r.replyPathPresent, r.person,
        r.body}
        .join('|');
}

// A row line with the program's projection; values as the tool prints them.
static QByteArray Row(int index, const QByteArray& id, const QByteArray& address,
                      const QByteArray& body, const QByteArray& person = "NULL") {
    // Only id, address, body and person vary; the other values are fixed and repeated in Shown, so
    // the two must be changed together. The closing line feed ends the row and is not part of the
    // body.
    return "Row: " + QByteArray::number(index) + " _id=" + id +
           ", thread_id=3, address=" + address +
           ", date=1262304000000, type=1, read=1, seen=0, status=-1, locked=0, error_code=0, "
           "protocol=0, reply_path_present=NULL, person=" +
           person + ", body=" + body + "\n";
}

// The default person is empty because Row's default, NULL, is read as empty text. The same holds
// for the fixed reply_path_present. The date 1262304000000 is in milliseconds and gives 2010-01-01
// 00:00:00 in UTC.
static QString Shown(const QString& id, const QString& address, const QString& body,
                     const QString& person = {}) {
    return QStringList{id,
                       "3",
                       address,
                       "1262304000000",
                       "2010-01-01 00:00:00",
                       "1",
                       "1",
                       "0",
                       "-1",
                       "0",
                       "0",
                       "0",
                       "",
                       person,
                       body}
        .join('|');
}

static QStringList ReadAll(const QByteArray& output, ContentQueryReader::LineEnds ends, int chunk) {
    QStringList records;
    ContentQueryReader reader([&](SyncSmsObj& r) { records << Show(r); }, ends);
    // The last piece is cut to what is left: 10 bytes in chunks of 7 are fed as 7 and 3.
    for (qsizetype at = 0; at < output.size(); at += chunk)
        reader.feed(QByteArrayView(output).sliced(at, qMin<qsizetype>(chunk, output.size() - at)));
    // The last row can be complete only when the output ends, so finish must be called before the
    // records are looked at.
    reader.finish();
    // A wrong count is returned as a record text, which matches no expected list and so fails the
    // caller's comparison with a readable reason.
    if (reader.rows() != records.size())
        return {"row count differs"};
    return records;
}

void TestContentQueryReader::rows_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("crLf");
    QTest::addColumn<QStringList>("records");
    const auto lf = false;
    QTest::newRow("no messages") << QByteArray("No result found.\n") << lf << QStringList{};
    QTest::newRow("every column, NULL as empty text")
        << Row(0, "7", "+4479", "Hi", "12") << lf << QStringList{Shown("7", "+4479", "Hi", "12")};
    // The tool prints a NULL and the text "NULL" alike: only the body, the
    // user's words, keeps it.
    QTest::newRow("a NULL address; a body \"NULL\" stays text")
        << Row(0, "7", "NULL", "NULL") << lf << QStringList{Shown("7", "", "NULL")};
    QTest::newRow("an empty body")
        << Row(0, "7", "+1", "") << lf << QStringList{Shown("7", "+1", "")};
    QTest::newRow("a NUL byte in a body keeps the rest")
        << Row(0, "1", "+1", QByteArray("a\0b, c=d", 8)) + Row(1, "2", "+2", QByteArray("\0", 1))
        << lf << QStringList{Shown("1", "+1", u"a\uFFFDb, c=d"_s), Shown("2", "+2", u"\uFFFD"_s)};
    QTest::newRow("body holding the separators and a row heading")
        << Row(0, "1", "+1", "a, b=c, body=d Row: 1 _id=9, x") + Row(1, "2", "+2", "ok") << lf
        << QStringList{Shown("1", "+1", "a, b=c, body=d Row: 1 _id=9, x"), Shown("2", "+2", "ok")};
    QTest::newRow("an address holding a comma and blank")
        << Row(0, "1", "Bank, Ltd", "x") << lf << QStringList{Shown("1", "Bank, Ltd", "x")};
    QTest::newRow("line breaks, an empty line and a stale row heading stay in the body")
        << Row(0, "1", "+1", "one\n\nRow: 0 _id=5, two\nRow: 5 three\nRow: 1 four") +
               Row(1, "2", "+2", "end\n")
        << lf
        << QStringList{Shown("1", "+1", "one\n\nRow: 0 _id=5, two\nRow: 5 three\nRow: 1 four"),
                       Shown("2", "+2", "end\n")};
    QTest::newRow("a body ending the output without a line break")
        << Row(0, "1", "+1", "last").chopped(1) << lf << QStringList{Shown("1", "+1", "last")};
    QByteArray pty = Row(0, "1", "+1", "a\nb\r") + Row(1, "2", "+2", "c");
    pty.replace("\n", "\r\n");
    QTest::newRow("a terminal's CR LF, inside bodies too")
        << pty << true << QStringList{Shown("1", "+1", "a\nb\r"), Shown("2", "+2", "c")};
    QTest::newRow("CR before LF is the body's own without a terminal")
        << Row(0, "1", "+1", "a\r") << lf << QStringList{Shown("1", "+1", "a\r")};
    QTest::newRow("UTF-8 text")
        << Row(0, "1", "+1", "\xd0\x9f\xd1\x80\xd0\xb8 \xf0\x9f\x91\x8b") << lf
        << QStringList{
               Shown("1", "+1", QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8 \xf0\x9f\x91\x8b"))};
}

void TestContentQueryReader::rows() {
    QFETCH(QByteArray, output);
    QFETCH(bool, crLf);
    QFETCH(QStringList, records);
    const auto ends = crLf ? ContentQueryReader::LineEnds::CrLf : ContentQueryReader::LineEnds::Lf;
    // A chunk longer than the output feeds it in one piece, the reference for the two cut runs.
    QCOMPARE(ReadAll(output, ends, int(output.size()) + 1), records);
    // Cut anywhere, even inside a character or between CR and LF: the same.
    QCOMPARE(ReadAll(output, ends, 1), records);
    QCOMPARE(ReadAll(output, ends, 7), records);
}

void TestContentQueryReader::failures_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rowsBefore");
    const int denied = int(ContentQueryError::Kind::Denied);
    const int malformed = int(ContentQueryError::Kind::Malformed);
    // The denial stands on the second line, after one that is no row and names no permission. The
    // kind must still be Denied and not Malformed.
    QTest::newRow("permission denial")
        << QByteArray(
               "Error while accessing provider:sms\njava.lang.SecurityException: "
               "Permission Denial: reading com.android.providers.telephony.SmsProvider "
               "uri content://sms from pid=1, uid=2000 requires android.permission.READ_SMS\n")
        << denied << 0;
    QTest::newRow("denial on the first line")
        << QByteArray("java.lang.SecurityException: Permission Denial: reading sms\n") << denied
        << 0;
    // An empty phone is reported by "No result found."; no output at all is therefore an error and
    // not zero messages.
    QTest::newRow("nothing at all") << QByteArray() << malformed << 0;
    QTest::newRow("a row without its columns")
        << QByteArray("Row: 0 _id=1, body=x\n") << malformed << 0;
    // The good row after the foreign line must not be handed over: zero rows are expected.
    QTest::newRow("foreign text before the rows")
        << QByteArray("/system/bin/sh: content: not found\n") + Row(0, "1", "+1", "x") << malformed
        << 0;
    QTest::newRow("rows of another projection")
        << QByteArray("Row: 0 address=1, body=x\n") << malformed << 0;
    // The first row has already reached the callback when the second fails. A caller that stores
    // rows must be able to undo them.
    QTest::newRow("a malformed row after good ones")
        << Row(0, "1", "+1", "ok") + "Row: 1 _id=2, thread_id=3\n"
        << malformed << 1;
    QTest::newRow("output after \"No result found.\"")
        << QByteArray("No result found.\nRow: 0 x\n") << malformed << 0;
}

void TestContentQueryReader::failures() {
    QFETCH(QByteArray, output);
    QFETCH(int, kind);
    QFETCH(int, rowsBefore);
    int handed = 0;
    ContentQueryReader reader([&](SyncSmsObj&) { ++handed; });
    try {
        // Either call may raise, the second when the fault shows only at the end of the output, so
        // both stand inside the try.
        reader.feed(output);
        reader.finish();
        QFAIL("no error raised");
    } catch (const ContentQueryError& error) {
        QCOMPARE(int(error.kind()), kind);
        QVERIFY(!error.message().isEmpty());
    }
    QCOMPARE(handed, rowsBefore);
}

void TestContentQueryReader::projectionNamesTheColumnsBodyLast() {
    // The order matters: body holds free text that may look like further columns, so no column may
    // follow it.
    QCOMPARE(ContentQueryProjection(),
             QString("_id:thread_id:address:date:type:read:seen:status:locked:error_code:"
                     "protocol:reply_path_present:person:body"));
}

void TestContentQueryReader::printedColumns_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("records"); // "address|date|type|body", or the error
    const QByteArray tail = ", service_center=NULL, locked=0, seen=1, vendor_x=2\n";
    const auto row = [&](int index, const QByteArray& body, const QByteArray& after) {
        return "Row: " + QByteArray::number(index) + " _id=" + QByteArray::number(index + 1) +
               ", address=+1, date=5, type=2, body=" + body + after;
    };
    QTest::newRow("the provider's order: body before other columns")
        << row(0, "a, x=y, seen=0\nRow: 0 _id=1\nlocked=1, z", tail) + row(1, "b", tail)
        << QStringList{"+1|5|2|a, x=y, seen=0\nRow: 0 _id=1\nlocked=1, z", "+1|5|2|b"};
    QTest::newRow("body last, holding a column of its own")
        << row(0, "a, x=y", "\n") + row(1, "b", "\n") << QStringList{"+1|5|2|a, x=y", "+1|5|2|b"};
    QTest::newRow("a body \"NULL\" stays text, a NUL byte does not end it")
        << row(0, "NULL", "\n") + row(1, QByteArray("a\0b", 3), "\n")
        << QStringList{"+1|5|2|NULL", u"+1|5|2|a\uFFFDb"_s};
    QTest::newRow("NULL values and no body column")
        << QByteArray("Row: 0 address=NULL, date=NULL, type=3\n") << QStringList{"||3|"};
    QTest::newRow("a row cut short before the columns after the body")
        << row(0, "a", tail) + row(1, "b\nc", "\n") << QStringList{"error"};
}

void TestContentQueryReader::printedColumns() {
    QFETCH(QByteArray, output);
    QFETCH(QStringList, records);
    for (const int chunk : {1, 5, int(output.size())}) {
        QStringList got;
        ContentQueryReader reader(
            [&](SyncSmsObj& r) {
                got << QStringList{r.address, r.dateOrgStr, r.typeTag, r.body}.join('|');
            },
            ContentQueryReader::LineEnds::Lf, ContentQueryReader::ReadColumnsFromOutput());
        try {
            for (qsizetype at = 0; at < output.size(); at += chunk)
                reader.feed(
                    QByteArrayView(output).sliced(at, qMin<qsizetype>(chunk, output.size() - at)));
            reader.finish();
        } catch (const ContentQueryError& error) {
            QCOMPARE(int(error.kind()), int(ContentQueryError::Kind::Malformed));
            // Replaces rows received before the error, so the expected list is the single word
            // whatever was handed over earlier.
            got = QStringList{"error"};
        }
        QCOMPARE(got, records);
    }
}

// A row or value past its limit is refused as soon as it is seen, naming
// the limit; one at its limit is read.
void TestContentQueryReader::oversizedRowsAndValues_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("printedColumns");
    QTest::addColumn<QString>("error"); // empty: read whole
    const QByteArray big(300, 'v');
    const QByteArray huge(2000, 'x');
    QTest::newRow("a value and a row at their limits")
        << Row(0, "1", big, big) + Row(1, "2", "+2", "ok") << false << QString();
    QTest::newRow("a line without end")
        << Row(0, "1", "+1", huge).chopped(1) << false << "message row 0 is longer than 1 KiB";
    QTest::newRow("a line without end after a whole row")
        << Row(0, "1", "+1", "ok") + "Row: 1 _id=2" + huge << false
        << "message row 1 is longer than 1 KiB";
    QByteArray lines;
    for (int i = 0; i < 400; ++i)
        lines += "line\n";
    QTest::newRow("a body of many lines")
        << Row(0, "1", "+1", lines) << false << "message row 0 is longer than 1 KiB";
    QTest::newRow("an address past the value limit")
        << Row(0, "1", big + "v", "x") << false
        << "the address of message row 0 is longer than 300 bytes";
    QTest::newRow("a body past the value limit")
        << Row(0, "1", "+1", big + "v") + Row(1, "2", "+2", "ok") << false
        << "the body of message row 0 is longer than 300 bytes";
    QTest::newRow("printed columns: a value past the value limit")
        << "Row: 0 _id=1, address=+1, body=" + big + "v, seen=1\n"
        << true << "the body of message row 0 is longer than 300 bytes";
    QTest::newRow("printed columns: a row without end")
        << "Row: 0 _id=1, address=+1, body=" + huge << true << "longer than 1 KiB";
}

void TestContentQueryReader::oversizedRowsAndValues() {
    QFETCH(QByteArray, output);
    QFETCH(bool, printedColumns);
    QFETCH(QString, error);
    QLocale::setDefault(QLocale::c());
    for (const int chunk : {1, 64, int(output.size())}) {
        ContentQueryReader reader([](SyncSmsObj&) {}, ContentQueryReader::LineEnds::Lf,
                                  printedColumns ? ContentQueryReader::ReadColumnsFromOutput()
                                                 : ContentQueryReader::DefaultColumns());
        reader.setLimits({1024, 300});
        try {
            for (qsizetype at = 0; at < output.size(); at += chunk)
                reader.feed(
                    QByteArrayView(output).sliced(at, qMin<qsizetype>(chunk, output.size() - at)));
            reader.finish();
            QVERIFY2(error.isEmpty(), "no error raised");
        } catch (const ContentQueryError& raised) {
            QVERIFY2(!error.isEmpty(), qPrintable(raised.message()));
            QCOMPARE(int(raised.kind()), int(ContentQueryError::Kind::TooLarge));
            QVERIFY2(raised.message().contains(error), qPrintable(raised.message()));
        }
    }
}

QTEST_GUILESS_MAIN(TestContentQueryReader)
#include "TestContentQueryReader.moc"
