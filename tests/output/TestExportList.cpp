#include "OutputFixture.h"
#include "app/Settings.h"
#include "output/ConversationExport.h"
#include "output/ExportFile.h"
#include "output/ExportList.h"
#include "output/OutputError.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using namespace trv;
using namespace outputtest;

namespace {

const std::vector<Sms> kMessages = {{"+491", "2023-01-01 10:00:00", "hello \"there\"", 1},
                                    {"+492", "2023-01-02 10:00:00", "sent, hello", 2},
                                    {"+493", "2023-01-03 10:00:00", "a draft", 3}};

} // namespace

// What the command-line export writes for a list: the window's bytes for CSV
// and text, the printed report for PDF.
class TestExportList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameBytesAsTheWindow_data();
    void sameBytesAsTheWindow();
    void listOrderAndSubsetAreKept();
    void pdfIsThePrintedReport();
    void unwritableTargetFails();
    void noFormWritesOverTheStore_data();
    void noFormWritesOverTheStore();
};

void TestExportList::sameBytesAsTheWindow_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("typeIndex");
    // The enum travels through an int column and is cast back to ExportTarget in the test;
    // typeIndex is ExportToFile()'s number for the same format.
    QTest::newRow("CSV") << int(ExportTarget::Csv) << 1;
    QTest::newRow("text") << int(ExportTarget::Text) << 2;
}

void TestExportList::sameBytesAsTheWindow() {
    QFETCH(int, target);
    QFETCH(int, typeIndex);
    TempHome home;
    SmsStore store(home, StorePassword());
    const auto ids = store.add(kMessages);
    const QString window = ExportToFile(store.connection(), ids, home.file("window"), typeIndex);
    const QString written =
        ExportList(store.connection(), ids, ExportTarget(target), home.file("cli"));
    QCOMPARE(written, home.file("cli") + (typeIndex == 1 ? ".csv" : ".txt"));
    QCOMPARE(ReadAll(written), ReadAll(window));
}

void TestExportList::listOrderAndSubsetAreKept() {
    TempHome home;
    SmsStore store(home, StorePassword());
    const auto ids = store.add(kMessages);
    // The third message is left out and the first two are swapped, so an export that listed the
    // store again or sorted by RecID would fail here.
    const QString csv =
        ExportList(store.connection(), {ids[1], ids[0]}, ExportTarget::Csv, home.file("hello"));
    QCOMPARE(ReadAll(csv), QByteArray("+492,2023-01-02 10:00:00,\"sent, hello\"\r\n"
                                      "+491,2023-01-01 10:00:00,\"hello \"\"there\"\"\"\r\n"));
}

void TestExportList::pdfIsThePrintedReport() {
    TempHome home;
    SmsStore store(home, StorePassword());
    const auto ids = store.add(kMessages);
    const QString pdf = home.file("report.pdf");
    // A target that already ends in .pdf comes back unchanged, whereas "cli" above gains an
    // extension.
    QCOMPARE(ExportList(store.connection(), ids, ExportTarget::Pdf, pdf), pdf);
    QProcess tool;
    tool.start("pdftotext", {pdf, "-"});
    QVERIFY(tool.waitForFinished(60000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains("From:") && text.contains("To:") && text.contains("Number:") &&
                 text.indexOf("+491") < text.indexOf("+493") && text.contains("a draft"),
             qPrintable(text));
}

void TestExportList::unwritableTargetFails() {
    TempHome home;
    SmsStore store(home, StorePassword());
    const auto ids = store.add(kMessages);
    // The parent folders do not exist, so the export has to throw an OutputError and not quietly
    // return a path.
    QVERIFY_THROWS_EXCEPTION(OutputError, ExportList(store.connection(), ids, ExportTarget::Csv,
                                                     home.file("no/such/folder/out")));
    QVERIFY(!QFileInfo::exists(home.file("no/such/folder/out.csv")));
}

// Each form of export, aimed at the open store or a file it keeps (the forced
// extension kept by a symlink named with it), writes nothing.
void TestExportList::noFormWritesOverTheStore_data() {
    QTest::addColumn<int>("form"); // an ExportTarget; 4, 5: the conversation as HTML, as PDF
    QTest::addColumn<QString>("target");
    QTest::newRow("CSV by a symlink") << int(ExportTarget::Csv) << "link.csv";
    QTest::newRow("text by a symlink") << int(ExportTarget::Text) << "link.txt";
    QTest::newRow("smses by a symlink") << int(ExportTarget::Smses) << "link.xml";
    QTest::newRow("the report") << int(ExportTarget::Pdf) << "TrvData.mdb";
    QTest::newRow("the conversation page onto the -wal") << 4 << "TrvData.mdb-wal";
    QTest::newRow("the conversation PDF among the snapshots") << 5 << "Snapshots/chat.pdf";
}

void TestExportList::noFormWritesOverTheStore() {
    QFETCH(int, form);
    QFETCH(QString, target);
    TempHome home;
    SmsStore store(home, StorePassword());
    const auto ids = store.add(kMessages);
    QVERIFY(QDir(home.path()).mkpath("Snapshots"));
    for (const char* link : {"link.csv", "link.txt", "link.xml"})
        QVERIFY(QFile::link(home.file("TrvData.mdb"), home.file(link)));
    const QStringList before = QDir(home.path()).entryList(QDir::Files | QDir::System);
    const QByteArray bytes = ReadAll(home.file("TrvData.mdb"));
    const auto write = [&] {
        if (form < 4)
            ExportList(store.connection(), ids, ExportTarget(form), home.file(target));
        else
            ExportConversation(store.connection(), ids, "+491", home.file(target),
                               form == 4 ? ConversationForm::Html : ConversationForm::Pdf);
    };
    try {
        write();
        QFAIL("the export was written");
    } catch (const OutputError& error) {
        QVERIFY2(error.message().contains("choose another file"), qPrintable(error.message()));
    }
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::System), before);
    QVERIFY(QDir(home.file("Snapshots")).isEmpty());
    QVERIFY(ReadAll(home.file("TrvData.mdb")) == bytes);
}

QTEST_MAIN(TestExportList)
#include "TestExportList.moc"
