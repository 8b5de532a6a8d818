/*
 * Runs the command-line export in-process against a temporary store and checks its exit code, its
 * output and the files it writes. RunCommand() hands the arguments to RunExportCommand() with
 * string-backed streams and a list source: FilterList() by default, or a test's lambda that
 * records what reaches it. The exit codes checked are 0 for success, 1 for a store that does not
 * exist and 2 for wrong usage.
 */
#include "OutputFixture.h"
#include "app/Settings.h"
#include "output/ExportCommand.h"
#include "output/ExportFile.h"
#include "store/Statement.h"

#include <QProcess>
#include <QTest>

using namespace trv;
using namespace outputtest;

namespace {

// Stands in for the window's filter: the folder and the keyword, RecID order.
std::vector<qint64> FilterList(Connection& connection, const ExportListFilter& filter) {
    // The numbered parameters let each value be bound once and used twice. A null ?1 lets every
    // folder through and an empty ?2 every body; folder 2 with "hello" leaves just the second of
    // kMessages. filter.thread is not read here, so a test that passes --thread needs a source of
    // its own.
    Statement query =
        connection.prepare("select RecID from SmsTable where (?1 is null or typeTag = ?1) and "
                           "(?2 = '' or body like '%' || ?2 || '%')");
    if (filter.folder)
        query.bind(1, qint64(*filter.folder));
    else
        query.bindNull(1);
    query.bind(2, filter.keyword);
    std::vector<qint64> ids;
    while (query.step())
        ids.push_back(query.int64(0));
    return ids;
}

struct Run {
    int code;
    QString out;
    QString err;
};

// out and err are declared before the streams that write into them, so they outlive the streams;
// the result is built once the command has returned.
Run RunCommand(const QStringList& args, const ExportListSource& source = FilterList) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = RunExportCommand(args, outStream, errStream, source);
    return {code, out, err};
}

// The quotes in the first body and the comma in the second force CSV quoting, and the type tags 1,
// 2 and 3 print as From:, To: and Number: in the PDF.
const std::vector<Sms> kMessages = {{"+491", "2023-01-01 10:00:00", "hello \"there\"", 1},
                                    {"+492", "2023-01-02 10:00:00", "sent, hello", 2},
                                    {"+493", "2023-01-03 10:00:00", "a draft", 3}};

} // namespace

class TestExportCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wrongUsage_data();
    void wrongUsage();
    void sameBytesAsTheWindow_data();
    void sameBytesAsTheWindow();
    void filterOptionsReachTheList();
    void pdfIsThePrintedReport();
    void missingStoreFails();
};

void TestExportCommand::wrongUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no target") << QStringList{} << "exactly one of";
    QTest::newRow("two targets") << QStringList{"--csv", "a", "--txt", "b"} << "exactly one of";
    QTest::newRow("folder 0") << QStringList{"--csv", "a", "--folder", "0"} << "1 to 6";
    QTest::newRow("folder 7") << QStringList{"--csv", "a", "--folder", "7"} << "1 to 6";
    QTest::newRow("folder not a number") << QStringList{"--csv", "a", "--folder", "x"} << "1 to 6";
    QTest::newRow("folder and thread")
        << QStringList{"--csv", "a", "--folder", "1", "--thread", "5"} << "not both";
    QTest::newRow("unknown option") << QStringList{"--csv", "a", "--color"} << "color";
    QTest::newRow("stray argument") << QStringList{"--csv", "a", "extra"} << "extra";
    QTest::newRow("option without its value") << QStringList{"--csv"} << "csv";
}

void TestExportCommand::wrongUsage() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    bool listed = false;
    // The source just sets a flag: a usage error has to be found before any message is listed.
    const Run run = RunCommand(args, [&listed](Connection&, const ExportListFilter&) {
        listed = true;
        return std::vector<qint64>{};
    });
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.err.contains("Usage: textrove-cli export"));
    QVERIFY(!listed);
}

void TestExportCommand::sameBytesAsTheWindow_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("typeIndex");
    QTest::newRow("CSV") << "--csv" << 1;
    QTest::newRow("text") << "--txt" << 2;
}

void TestExportCommand::sameBytesAsTheWindow() {
    QFETCH(QString, option);
    QFETCH(int, typeIndex);
    TempHome home;
    SmsStore store(home, StorePassword());
    const auto ids = store.add(kMessages);
    // The window's file is the reference. ids follow kMessages, so FilterList() has to give the
    // same three messages in the same order for the bytes to agree.
    const QString window = ExportToFile(store.connection(), ids, home.file("window"), typeIndex);
    const Run run = RunCommand({option, home.file("cli"), "--store", home.file("TrvData.mdb")});
    QCOMPARE(run.code, 0);
    // The target is passed without an extension; the command appends the one of its format and
    // prints the resulting path.
    const QString written = home.file("cli") + (typeIndex == 1 ? ".csv" : ".txt");
    QVERIFY2(run.out.contains(written), qPrintable(run.out));
    QCOMPARE(ReadAll(written), ReadAll(window));
}

void TestExportCommand::filterOptionsReachTheList() {
    TempHome home;
    SmsStore store(home, StorePassword());
    store.add(kMessages);
    const QString csv = home.file("hello.csv");
    Run run = RunCommand({"--csv", csv, "--store", home.file("TrvData.mdb"), "--keyword", "hello"});
    QCOMPARE(run.code, 0);
    QCOMPARE(ReadAll(csv), QByteArray("+491,2023-01-01 10:00:00,\"hello \"\"there\"\"\"\r\n"
                                      "+492,2023-01-02 10:00:00,\"sent, hello\"\r\n"));
    // The same file is written again, so the single row expected now also shows that the first
    // run's two rows were replaced.
    run = RunCommand(
        {"--csv", csv, "--store", home.file("TrvData.mdb"), "--folder", "2", "--keyword", "hello"});
    QCOMPARE(run.code, 0);
    QCOMPARE(ReadAll(csv), QByteArray("+492,2023-01-02 10:00:00,\"sent, hello\"\r\n"));

    ExportListFilter seen;
    // Folder and thread exclude each other, so the thread gets its own run. The keyword must
    // arrive with its outer spaces, which are part of the search text.
    RunCommand({"--txt", home.file("t"), "--store", home.file("TrvData.mdb"), "--thread", "42",
                "--keyword", " two words "},
               [&seen](Connection&, const ExportListFilter& filter) {
                   seen = filter;
                   return std::vector<qint64>{};
               });
    QVERIFY(!seen.folder);
    QCOMPARE(seen.thread.value_or("none"), QString("42"));
    QCOMPARE(seen.keyword, QString(" two words "));
}

void TestExportCommand::pdfIsThePrintedReport() {
    TempHome home;
    SmsStore store(home, StorePassword());
    store.add(kMessages);
    const QString pdf = home.file("report.pdf");
    const Run run = RunCommand({"--pdf", pdf, "--store", home.file("TrvData.mdb")});
    QCOMPARE(run.code, 0);
    QProcess tool;
    // Needs pdftotext on the PATH; "-" sends the text to standard output. simplified() then folds
    // the layout's whitespace so that plain substring checks work.
    tool.start("pdftotext", {pdf, "-"});
    QVERIFY(tool.waitForFinished(60000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains("From:") && text.contains("To:") && text.contains("Number:") &&
                 text.indexOf("+491") < text.indexOf("+493") && text.contains("a draft"),
             qPrintable(text));
}

void TestExportCommand::missingStoreFails() {
    TempHome home;
    const Run run = RunCommand({"--csv", home.file("o"), "--store", home.file("none.mdb")});
    // Code 1 separates a failed run from the wrong usage that gives 2, and no o.csv may be left
    // behind.
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("does not exist"), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(home.file("o.csv")));
}

QTEST_MAIN(TestExportCommand)
#include "TestExportCommand.moc"
