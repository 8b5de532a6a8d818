#include "CliFixture.h"
#include "output/ExportFile.h"
#include "store/DateSpan.h"
#include "store/MessageFilter.h"
#include "store/MessageScope.h"

#include <QStandardPaths>
#include <QUrl>
#include <csignal>
#include <filesystem>

using namespace clitest;

// QVariant carries the table columns, so the type has to be declared before addColumn and QFETCH
// use it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

// Five messages in three conversations: escapes in the body and the number,
// a NULL and an out-of-range type tag.
const std::vector<Sms> kMessages = {
    {"+4911", "2023-01-01 10:00:00", "plain", 1, "7"},
    {"+4911", "2023-01-02 11:00:00", "tab\there \\ back", 2, "7"},
    {"Bob", "2023-01-03 12:00:00", "line1\r\nline2", std::nullopt, "8"},
    {"+4922", "2023-01-04 13:00:00", "Hello World", 6, "8"},
    {"Ann\tX", "2023-01-05 14:00:00", "zero", 0, "9"},
};

// The list lines of kMessages, as the tool must write them.
const QByteArray kLines[] = {
    "1\t1\t+4911\t2023-01-01 10:00:00\tplain\n",
    "2\t2\t+4911\t2023-01-02 11:00:00\ttab\\there \\\\ back\n",
    "3\t\tBob\t2023-01-03 12:00:00\tline1\\r\\nline2\n",
    "4\t6\t+4922\t2023-01-04 13:00:00\tHello World\n",
    "5\t0\tAnn\\tX\t2023-01-05 14:00:00\tzero\n",
};

// A RecID is a place in kMessages counted from 1, so Lines({3, 1}) gives the third line and then
// the first. This relies on a fresh store numbering its messages in the order they are inserted.
// An id outside 1 to 5 would read past the array.
QByteArray Lines(const std::vector<qint64>& recIds) {
    QByteArray lines;
    for (qint64 id : recIds)
        lines += kLines[id - 1];
    return lines;
}

// The RecIDs the window's list shows for these list options, in its order.
std::vector<qint64> WindowList(const QString& storePath, const QStringList& args) {
    trv::MessageScope scope;
    std::optional<QDate> from, to;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--folder")
            scope = trv::MessageScope::folder(args[i + 1].toInt(), scope.keyword);
        else if (args[i] == "--thread")
            scope = trv::MessageScope::thread(args[i + 1], scope.keyword);
        else if (args[i] == "--keyword")
            scope.keyword = args[i + 1];
        else if (args[i] == "--from")
            from = QDate::fromString(args[i + 1], Qt::ISODate);
        else if (args[i] == "--to")
            to = QDate::fromString(args[i + 1], Qt::ISODate);
    }
    scope.dates = trv::LocalDays(from, to);
    auto db = trv::Connection::Open(storePath, trv::StorePassword());
    return trv::ApplyFilter(*db, scope);
}

} // namespace

class TestCliBrowse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wrongUsage_data();
    void wrongUsage();
    void list_data();
    void list();
    void stats_data();
    void stats();
    void sqlReadsOnly_data();
    void sqlReadsOnly();
    void passwordOfTheUsersOwn();
    void passwordIsAskedOnATerminal();
    void exportWritesWhatTheWindowWrites_data();
    void exportWritesWhatTheWindowWrites();
    void exportPdfWithoutDisplay();
    void exportKeepsTheDays();
    void backupForcesTheExtension_data();
    void backupForcesTheExtension();
    void writersNeverReplaceAStore_data();
    void earlierBuildsStoreIsMigratedOnce_data();
    void earlierBuildsStoreIsMigratedOnce();
    void indexGoesOnAfterAnInterrupt();
    void writersNeverReplaceAStore();
    void failures_data();
    void failures();
    void leftPartialFilesGoAtTheNextStart();
};

void TestCliBrowse::wrongUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "no command";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command";
    QTest::newRow("folder 7 does not exist") << QStringList{"list", "--folder", "7"} << "--folder";
    QTest::newRow("folder and thread together")
        << QStringList{"list", "--folder", "1", "--thread", "7"} << "at most one";
    QTest::newRow("stray word after list") << QStringList{"list", "extra"} << "\"extra\"";
    QTest::newRow("stats knows no --verbose") << QStringList{"stats", "--verbose"} << "--verbose";
    QTest::newRow("load without a route") << QStringList{"load"} << "exactly one of";
    QTest::newRow("load over both routes")
        << QStringList{"load", "--usb", "--wifi", "127.0.0.1"} << "exactly one of";
    QTest::newRow("load from an address out of range")
        << QStringList{"load", "--wifi", "300.1.1.1"} << "not a valid";
    QTest::newRow("port goes with wifi only")
        << QStringList{"load", "--usb", "--port", "5"} << "--port";
    QTest::newRow("port out of range")
        << QStringList{"sync", "--wifi", "127.0.0.1", "--port", "70000"} << "--port";
    QTest::newRow("stray word after sync")
        << QStringList{"sync", "--wifi", "127.0.0.1", "now"} << "\"now\"";
    QTest::newRow("export without a target") << QStringList{"export"} << "exactly one of";
    QTest::newRow("export to two targets")
        << QStringList{"export", "--csv", "a", "--txt", "b"} << "exactly one of";
    QTest::newRow("export of folder 0")
        << QStringList{"export", "--csv", "a", "--folder", "0"} << "1 to 6";
    QTest::newRow("export of folder 7")
        << QStringList{"export", "--csv", "a", "--folder", "7"} << "1 to 6";
    QTest::newRow("export of a folder that is no number")
        << QStringList{"export", "--csv", "a", "--folder", "x"} << "1 to 6";
    QTest::newRow("export by folder and thread")
        << QStringList{"export", "--csv", "a", "--folder", "1", "--thread", "7"} << "at most one";
    QTest::newRow("export knows no --color")
        << QStringList{"export", "--csv", "a", "--color"} << "--color";
    QTest::newRow("stray word after export")
        << QStringList{"export", "--csv", "a", "extra"} << "\"extra\"";
    QTest::newRow("export target without its file") << QStringList{"export", "--csv"} << "--csv";
    QTest::newRow("folder with a leading space")
        << QStringList{"list", "--folder", " 1"} << "--folder";
    QTest::newRow("folder -0") << QStringList{"list", "--folder", "-0"} << "--folder";
    QTest::newRow("folder +1") << QStringList{"list", "--folder", "+1"} << "--folder";
    QTest::newRow("folder 01") << QStringList{"list", "--folder", "01"} << "--folder";
    QTest::newRow("empty folder") << QStringList{"list", "--folder="} << "--folder";
    QTest::newRow("backup without a file") << QStringList{"backup"} << "one FILE";
    QTest::newRow("a day that does not exist")
        << QStringList{"list", "--from", "2023-02-30"} << "--from needs a date";
    QTest::newRow("a date without leading zeros")
        << QStringList{"list", "--to", "2023-1-5"} << "--to needs a date";
    QTest::newRow("a date and time")
        << QStringList{"list", "--to", "2023-01-05T10:00"} << "--to needs a date";
    QTest::newRow("export from after to")
        << QStringList{"export", "--csv", "a", "--from", "2023-01-03", "--to", "2023-01-02"}
        << "--from 2023-01-03 is later than --to 2023-01-02";
    QTest::newRow("list from after to names both days")
        << QStringList{"list", "--from", "2023-11-20", "--to", "2023-11-10"}
        << "--from 2023-11-20 is later than --to 2023-11-10";
}

void TestCliBrowse::wrongUsage() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    CliHome home;
    const CliResult result = home.run(args);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.err.contains("usage: textrove-cli COMMAND"));
    QVERIFY(result.out.isEmpty());
    // CliHome makes the data folder but no store, so a store found here would mean that the tool
    // opened one before it had checked its arguments.
    QVERIFY(!QFile::exists(home.workingStore()));
}

void TestCliBrowse::list_data() {
    using Ids = std::vector<qint64>;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Ids>("recIds");
    QTest::newRow("no filter lists every message, values escaped")
        << QStringList{} << Ids{1, 2, 3, 4, 5};
    QTest::newRow("folder 1 is the Inbox") << QStringList{"--folder", "1"} << Ids{1};
    QTest::newRow("folder 6 is Queued") << QStringList{"--folder", "6"} << Ids{4};
    QTest::newRow("an empty folder lists nothing") << QStringList{"--folder", "3"} << Ids{};
    QTest::newRow("a thread lists its conversation whatever the number")
        << QStringList{"--thread", "8"} << Ids{3, 4};
    QTest::newRow("keyword ignores letter case") << QStringList{"--keyword", "HELLO"} << Ids{4};
    QTest::newRow("keyword is found in the number")
        << QStringList{"--keyword", "4911"} << Ids{1, 2};
    QTest::newRow("thread and keyword together")
        << QStringList{"--thread", "7", "--keyword", "back"} << Ids{2};
    QTest::newRow("a quote in the keyword is plain text")
        << QStringList{"--keyword", "o' or '1'='1"} << Ids{};
    // The messages are dated 10:00 to 14:00 universal time: the same days in
    // any zone the tests run in.
    QTest::newRow("from and to keep both days and those between")
        << QStringList{"--from", "2023-01-02", "--to", "2023-01-04"} << Ids{2, 3, 4};
    QTest::newRow("one day") << QStringList{"--from", "2023-01-03", "--to", "2023-01-03"} << Ids{3};
    QTest::newRow("only from, with a folder")
        << QStringList{"--folder", "6", "--from", "2023-01-04"} << Ids{4};
    QTest::newRow("only to, with a keyword")
        << QStringList{"--keyword", "4911", "--to", "2023-01-01"} << Ids{1};
}

void TestCliBrowse::list() {
    QFETCH(QStringList, args);
    QFETCH(std::vector<qint64>, recIds);
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    const CliResult result = home.run(QStringList{"list"} + args);
    QCOMPARE(result.status, 0);
    // The messages of the table, in the order the window lists them.
    std::vector<qint64> listed = WindowList(home.workingStore(), args);
    // This comparison covers the order and the escaping. The one below, against the ids of the
    // table, catches a filter that is wrong in the window and the tool alike.
    QCOMPARE(result.out, Lines(listed));
    // Sorting must wait until Lines() has used the list, because it destroys the window's order.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, recIds);
    QVERIFY(result.err.isEmpty());
}

void TestCliBrowse::sqlReadsOnly_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QByteArray>("expected"); // empty: refused
    // Message 3 has no type, which shows as two tabs in a row. Tabs, line ends and backslashes in
    // the body are escaped, so a row stays on one line.
    QTest::newRow("rows as list prints them, NULL empty")
        << "select RecID, typeTag, body from SmsTable where RecID in (2, 3) order by RecID"
        << QByteArray("2\t2\ttab\\there \\\\ back\n3\t\tline1\\r\\nline2\n");
    QTest::newRow("a trailing semicolon and comment are one statement")
        << "select count(*) from SmsTable; -- all" << QByteArray("5\n");
    QTest::newRow("a change is refused") << "delete from SmsTable" << QByteArray();
    // The first statement is harmless on its own, so checking that one alone would not do: the
    // whole text must be refused.
    QTest::newRow("a second statement is refused")
        << "select 1; delete from SmsTable" << QByteArray();
    QTest::newRow("a pragma that writes is refused") << "PRAGMA user_version = 3" << QByteArray();
    // The statement begins with "with", as a query may, so its first word does not show that it
    // writes.
    QTest::newRow("a write hidden in a CTE is refused")
        << "with x as (select 1) update SmsTable set body = 'x'" << QByteArray();
}

void TestCliBrowse::sqlReadsOnly() {
    QFETCH(QString, sql);
    QFETCH(QByteArray, expected);
    CliHome home;
    const QString store = home.file(QStringLiteral("other.mdb"));
    home.makeStore(store, kMessages);
    const QByteArray before = ReadAll(store);
    const CliResult result = home.run({"sql", sql, "--store", store});
    if (expected.isEmpty())
        QVERIFY2(IsFailure(result), qPrintable(result.err));
    else
        QCOMPARE(result.out, expected);
    // The file is compared byte by byte before this process opens it again. Refused or not, a
    // statement must leave no trace in the store.
    QCOMPARE(ReadAll(store), before);
    QCOMPARE(WindowList(store, {}).size(), size_t(5));
}

void TestCliBrowse::passwordOfTheUsersOwn() {
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    // The same file first sets the new password and later opens the store with it. Its text is not
    // the built-in password, so a run without the file must fail.
    const QString file = home.writeFile(QStringLiteral("pw.txt"), "my own secret\n");
    // No terminal and no file for the new password: nothing changes.
    const CliResult asked = home.run({"password"});
    QVERIFY2(IsFailure(asked), qPrintable(asked.err));
    QCOMPARE(home.run({"list"}).status, 0);

    const CliResult changed = home.run({"password", "--new-password-file", file});
    QCOMPARE(changed.status, 0);
    // The password file ends in "secret", so the word in either stream would mean that the
    // password was printed.
    QVERIFY(!changed.out.contains("secret") && !changed.err.contains("secret"));
    QVERIFY(IsFailure(home.run({"list"}))); // the built-in password no longer opens it
    QCOMPARE(home.run({"list", "--password-file", file}).out, Lines({1, 2, 3, 4, 5}));
    QProcessEnvironment env = home.environment();
    // The environment variable is a second way to name the password file, used here without any
    // option. The program path is passed to run() just to reach the argument after it.
    env.insert(QStringLiteral("TEXTROVE_PASSWORD_FILE"), file);
    QCOMPARE(home.run({"stats"}, QStringLiteral(CLI_PATH), env).status, 0);
    // A backup keeps the password it was made with.
    const QString backup = home.file(QStringLiteral("b.VantelBackDb"));
    QCOMPARE(home.run({"backup", backup}, QStringLiteral(CLI_PATH), env).status, 0);
    // This run gets neither the variable nor the option, so it tries the built-in password, which
    // must not open the backup.
    QVERIFY(IsFailure(home.run({"list", "--store", backup})));
    QCOMPARE(home.run({"list", "--store", backup, "--password-file", file}).status, 0);
}

void TestCliBrowse::passwordIsAskedOnATerminal() {
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("no script(1) to give the tool a terminal");
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    const QString file = home.writeFile(QStringLiteral("pw.txt"), "mine\n");
    QCOMPARE(home.run({"password", "--new-password-file", file}).status, 0);

    // The built-in password no longer fits: asked on the terminal, a wrong
    // answer is told and the next one opens the store; neither is echoed.
    QProcess terminal;
    terminal.setProcessEnvironment(home.environment());
    terminal.start(script, {QStringLiteral("-qec"), QStringLiteral(CLI_PATH " stats"),
                            QStringLiteral("/dev/null")});
    QVERIFY(terminal.waitForStarted());
    // The tool drops what was typed before its prompt: each answer waits
    // for its question.
    QString seen;
    const auto answer = [&](const QString& question, const QByteArray& typed) {
        while (!seen.contains(question) && terminal.waitForReadyRead(30000))
            seen += QString::fromUtf8(terminal.readAll());
        terminal.write(typed);
    };
    answer(QStringLiteral("Password of"), "bad-guess\n");
    answer(QStringLiteral("The password is wrong"), "mine\n");
    QVERIFY(terminal.waitForFinished(60000));
    seen += QString::fromUtf8(terminal.readAll());
    QCOMPARE(terminal.exitCode(), 0);
    QVERIFY2(seen.contains(QStringLiteral("Password of the message store \u2026/")) &&
                 seen.contains(QStringLiteral("/TrvData.mdb:")),
             qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("The password is wrong")), qPrintable(seen));
    QVERIFY2(!seen.contains(QStringLiteral("mine")) && !seen.contains(QStringLiteral("bad-guess")),
             qPrintable(seen));
}

void TestCliBrowse::stats_data() {
    QTest::addColumn<bool>("messages");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("folder counts, then the contacts with their greatest number")
        << true
        << QByteArray("Inbox\t1\nSentbox\t1\nDrafts\t0\nOutbox\t0\nFailed\t0\nQueued\t1\n"
                      "index\tcomplete\n"
                      "contact\t7\t+4911\t2\ncontact\t8\tBob\t2\ncontact\t9\tAnn\\tX\t1\n");
    QTest::newRow("a store without messages has no contacts")
        << false
        << QByteArray("Inbox\t0\nSentbox\t0\nDrafts\t0\nOutbox\t0\nFailed\t0\nQueued\t0\n"
                      "index\tcomplete\n");
}

void TestCliBrowse::stats() {
    QFETCH(bool, messages);
    QFETCH(QByteArray, expected);
    CliHome home;
    home.makeStore(home.file("other.mdb"), messages ? kMessages : std::vector<Sms>{});
    const CliResult result = home.run({"stats", "--store", home.file("other.mdb")});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, expected);
}

void TestCliBrowse::exportKeepsTheDays() {
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    const QString file = home.file(QStringLiteral("days.csv"));
    const CliResult result =
        home.run({"export", "--csv", file, "--from", "2023-01-02", "--to", "2023-01-03"});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.startsWith("Exported 2 messages"), result.out.constData());
    const QByteArray csv = ReadAll(file);
    QVERIFY(csv.contains("back") && csv.contains("line2") && !csv.contains("plain"));
}

void TestCliBrowse::exportWritesWhatTheWindowWrites_data() {
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<int>("folder"); // 0: none
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("CSV of every message") << QStringList{} << 1 << 0 << ""
                                          << "";
    QTest::newRow("text of the Inbox") << QStringList{"--folder", "1"} << 2 << 1 << ""
                                       << "";
    QTest::newRow("CSV of a conversation") << QStringList{"--thread", "8"} << 1 << 0 << "8"
                                           << "";
    QTest::newRow("text of a keyword search") << QStringList{"--keyword", "line"} << 2 << 0 << ""
                                              << "line";
    QTest::newRow("spreadsheet of the Inbox") << QStringList{"--folder", "1"} << 4 << 1 << ""
                                              << "";
}

void TestCliBrowse::exportWritesWhatTheWindowWrites() {
    QFETCH(QStringList, filter);
    QFETCH(int, typeIndex);
    QFETCH(int, folder);
    QFETCH(QString, thread);
    QFETCH(QString, keyword);
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);

    const trv::MessageScope scope = folder              ? trv::MessageScope::folder(folder, keyword)
                                    : !thread.isEmpty() ? trv::MessageScope::thread(thread, keyword)
                                                        : trv::MessageScope::all(keyword);
    QString window;
    {
        auto db = trv::Connection::Open(home.workingStore(), trv::StorePassword());
        window =
            trv::ExportToFile(*db, trv::ApplyFilter(*db, scope), home.file("window"), typeIndex);
    }
    const QString option = typeIndex == 1 ? "--csv" : typeIndex == 4 ? "--spreadsheet" : "--txt";
    const CliResult result = home.run(QStringList{"export", option, home.file("cli")} + filter);
    QCOMPARE(result.status, 0);
    const QString written = home.file(typeIndex == 2 ? "cli.txt" : "cli.csv");
    QVERIFY2(result.out.contains(written.toUtf8()), result.out.constData());
    QCOMPARE(ReadAll(written), ReadAll(window));
    QVERIFY(ReadAll(written).size() > 10);
}

void TestCliBrowse::exportPdfWithoutDisplay() {
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    QProcessEnvironment env = home.environment();
    // The variable that selects Qt's platform plugin is removed with the two display variables, so
    // the tool has to find a way to draw the report without help from its surroundings.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    const CliResult result =
        home.run({"export", "--pdf", home.file("report.pdf"), "--folder", "1"}, CLI_PATH, env);
    QCOMPARE(result.status, 0);
    QVERIFY(ReadAll(home.file("report.pdf")).startsWith("%PDF"));
}

// The three names must all end up as the same file, copy.VantelBackDb.
void TestCliBrowse::backupForcesTheExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a name without extension gets it") << "copy";
    QTest::newRow("another extension is replaced") << "copy.txt";
    QTest::newRow("the backup extension stays") << "copy.VantelBackDb";
}

// @W the working store, @D its folder, @S the store given with --store (made
// under the row's name), @L a symlink to it, @H a hard link to the working store.
void TestCliBrowse::writersNeverReplaceAStore_data() {
    QTest::addColumn<QString>("storeName");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("pdf onto the working store") << "" << QStringList{"export", "--pdf", "@W"};
    QTest::newRow("html onto the working store through ..")
        << "" << QStringList{"export", "--html", "@D/../TrvPhoneSync/TrvData.mdb", "--thread", "7"};
    QTest::newRow("csv onto the store read, named .csv")
        << "other.csv" << QStringList{"export", "--csv", "@S", "--store", "@S"};
    QTest::newRow("txt onto the store read, named .txt")
        << "other.txt" << QStringList{"export", "--txt", "@S", "--store", "@S"};
    QTest::newRow("smses onto the store read, by a symlink")
        << "other.xml" << QStringList{"export", "--smses", "@L", "--store", "@S"};
    QTest::newRow("pdf onto the working store's -wal while another is read")
        << "other.txt" << QStringList{"export", "--pdf", "@W-wal", "--store", "@S"};
    QTest::newRow("backup onto a hard link of the working store")
        << "" << QStringList{"backup", "@H"};
    QTest::newRow("backup among the snapshots") << "" << QStringList{"backup", "@D/Snapshots/mine"};
}

void TestCliBrowse::writersNeverReplaceAStore() {
    QFETCH(QString, storeName);
    QFETCH(QStringList, args);
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    const QString other = home.file(storeName);
    if (!storeName.isEmpty()) {
        home.makeStore(other, kMessages);
        QVERIFY(QFile::link(other, home.file("link.xml")));
    }
    const QString hard = home.file("copy.VantelBackDb");
    std::filesystem::create_hard_link(home.workingStore().toStdString(), hard.toStdString());
    QCOMPARE(home.run({"stats"}).status, 0); // the first open may add what the store lacks
    for (QString& arg : args)
        arg.replace("@W", home.workingStore())
            .replace("@D", home.dataDir())
            .replace("@S", other)
            .replace("@L", home.file("link.xml"))
            .replace("@H", hard);
    const QStringList filesBefore = home.allFiles();
    const QByteArray working = ReadAll(home.workingStore());
    const QByteArray read = ReadAll(other);

    const CliResult result = home.run(args);
    QVERIFY2(IsFailure(result), qPrintable(result.err));
    QVERIFY2(result.err.contains("choose another file"), qPrintable(result.err));
    QCOMPARE(home.allFiles(), filesBefore);
    QVERIFY(ReadAll(home.workingStore()) == working);
    QVERIFY(ReadAll(other) == read);
    QCOMPARE(home.run({"list"}).out, Lines({1, 2, 3, 4, 5}));
}

// Each command that opens the working store moves one an earlier build wrote
// to today's format, once, keeping the old file.
void TestCliBrowse::earlierBuildsStoreIsMigratedOnce_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("list") << QStringList{"list"};
    QTest::newRow("stats") << QStringList{"stats"};
    QTest::newRow("export") << QStringList{"export", "--csv", "@/out.csv"};
    QTest::newRow("sql") << QStringList{"sql", "select count(*) from SmsTable"};
    QTest::newRow("backup") << QStringList{"backup", "@/copy"};
    QTest::newRow("index") << QStringList{"index"};
}

void TestCliBrowse::earlierBuildsStoreIsMigratedOnce() {
    QFETCH(QStringList, args);
    CliHome home;
    const QString fixture = QStringLiteral(STORE_FIXTURES "/TrvData-v3.mdb");
    QVERIFY(QFile::copy(fixture, home.workingStore()));
    QVERIFY(QFile::setPermissions(home.workingStore(), QFile::ReadOwner | QFile::WriteOwner));
    for (QString& arg : args)
        arg.replace("@", home.file(QString()));

    const CliResult first = home.run(args);
    QCOMPARE(first.status, 0);
    const QString kept = home.dataDir() + "/TrvData.v3.bak";
    QVERIFY2(first.err.contains(kept), qPrintable(first.err));
    QVERIFY(ReadAll(kept) == ReadAll(fixture));
    QVERIFY(ReadAll(home.workingStore()) != ReadAll(fixture));

    const CliResult again = home.run({"list"});
    QCOMPARE(again.status, 0);
    QVERIFY2(!again.err.contains("earlier version"), qPrintable(again.err));
    QCOMPARE(again.out.count('\n'), 7);
    QVERIFY(!QFile::exists(home.dataDir() + "/TrvData.v3.2.bak"));
}

// A search index left to be built (as by a killed load) is named by the
// commands that find it, built by index, and an interrupt keeps what was built.
void TestCliBrowse::indexGoesOnAfterAnInterrupt() {
    CliHome home;
    home.makeStore(home.workingStore(), {});
    {
        // Added as a load adds them: not indexed one by one.
        auto db = trv::Connection::Open(home.workingStore(), trv::StorePassword());
        trv::Transaction transaction(*db);
        db->exec("update SmsSearchState set deferred = 1");
        db->exec(
            "insert into SmsTable (ModifyTag, address, body, typeTag, threadId) "
            "select 0, '+4930' || x, 'message number ' || x, 1, '1' from (with recursive "
            "c(x) as (select 1 union all select x + 1 from c where x < 200000) select x from c)");
        transaction.commit();
    }
    const CliResult listed = home.run({"list", "--keyword", "number 199999"});
    QCOMPARE(listed.out.count('\n'), 1);
    QVERIFY2(listed.err.contains("\"textrove-cli index\""), qPrintable(listed.err));

    QProcess index;
    index.setProcessEnvironment(home.environment());
    index.start(QStringLiteral(CLI_PATH), {"index"});
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += index.readAllStandardError()).contains("index 0%"), 60000);
    ::kill(pid_t(index.processId()), SIGINT);
    QVERIFY(index.waitForFinished(60000));
    err += index.readAllStandardError();
    QCOMPARE(index.exitCode(), 130);
    QVERIFY2(err.contains("interrupted: the search index is "), err.constData());
    const QByteArray part = home.run({"stats"}).out;
    QVERIFY2(part.contains("\nindex\t") && !part.contains("\nindex\tcomplete\n"), part.constData());

    const CliResult done = home.run({"index"});
    QCOMPARE(done.status, 0);
    QCOMPARE(done.out, QByteArray("The search index is complete\n"));
    const CliResult stats = home.run({"stats"});
    QVERIFY2(stats.out.contains("\nindex\tcomplete\n"), stats.out.constData());
    QVERIFY2(stats.err.isEmpty(), qPrintable(stats.err));
    QCOMPARE(home.run({"list", "--keyword", "number 199999"}).out, listed.out);
}

void TestCliBrowse::backupForcesTheExtension() {
    QFETCH(QString, name);
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    const CliResult result = home.run({"backup", home.file(name)});
    QCOMPARE(result.status, 0);
    const QString backup = home.file("copy.VantelBackDb");
    QVERIFY(result.out.contains(backup.toUtf8()));
    const QByteArray listed = home.run({"list", "--store", backup}).out;
    // The five lines are counted first, because two failed runs with empty output would also
    // compare as equal below.
    QCOMPARE(listed.count('\n'), 5);
    QCOMPARE(listed, home.run({"list"}).out);
}

// An argument beginning with "@" stands for a path in the test's home, which is not known until
// the test runs: "@dir/" becomes the path of dir there with the separator kept. An empty argument
// stays empty.
void TestCliBrowse::failures_data() {
    QTest::addColumn<bool>("store");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("list of a missing store") << true << QStringList{"list", "--store", "@missing"};
    QTest::newRow("stats of a file that is no store")
        << true << QStringList{"stats", "--store", "@junk"};
    QTest::newRow("backup without a working store") << false << QStringList{"backup", "@copy"};
    QTest::newRow("export into a missing folder")
        << true << QStringList{"export", "--csv", "@no/such/dir/out.csv"};
    QTest::newRow("export of a missing store")
        << true << QStringList{"export", "--txt", "@out", "--store", "@missing"};
    QTest::newRow("export to an empty name") << true << QStringList{"export", "--csv", ""};
    QTest::newRow("export to a name ending in a separator")
        << true << QStringList{"export", "--csv", "@dir/"};
    QTest::newRow("export to a folder") << true << QStringList{"export", "--txt", "@dir"};
    QTest::newRow("report to a name ending in a separator")
        << true << QStringList{"export", "--pdf", "@dir/"};
    QTest::newRow("backup to an empty name") << true << QStringList{"backup", ""};
    QTest::newRow("backup to a name ending in a separator")
        << true << QStringList{"backup", "@dir/"};
    QTest::newRow("stats of an empty file") << true << QStringList{"stats", "--store", "@empty"};
    QTest::newRow("list of an empty file") << true << QStringList{"list", "--store", "@empty"};
}

void TestCliBrowse::failures() {
    QFETCH(bool, store);
    QFETCH(QStringList, args);
    CliHome home;
    if (store)
        home.makeStore(home.workingStore(), kMessages);
    // This run comes before the list of files is taken, so anything a start of the tool adds to
    // the home is already counted. Without a store it fails, and its output is not used.
    const QByteArray before = home.run({"list"}).out;
    QFile junk(home.file("junk"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    for (QString& arg : args)
        if (arg.startsWith('@'))
            arg = home.file(arg.mid(1));

    // Opening for writing creates the file, and the temporary object closes it again at once with
    // nothing in it.
    QFile(home.file("empty")).open(QIODevice::WriteOnly);
    QDir().mkpath(home.file("dir"));
    // The list must be taken after the last file of the test itself is made, or that file would
    // look like one left by the tool.
    const QStringList files = home.allFiles();

    const CliResult result = home.run(args);
    QVERIFY2(IsFailure(result), qPrintable(QString::number(result.status) + " " + result.err));
    // Nothing is made or touched: a file that is not a store is never written.
    QCOMPARE(home.allFiles(), files);
    // SQLite accepts an empty file as a new database, so the tool has to refuse it on its own. A
    // size of 0 shows that no header was written.
    QCOMPARE(QFileInfo(home.file("empty")).size(), 0);
    QCOMPARE(ReadAll(home.file("junk")), QByteArray(4096, 'x'));
    if (store) {
        QCOMPARE(before.count('\n'), 5);
        // The working store must give the same five lines after the failed command as before it.
        QCOMPARE(home.run({"list"}).out, before);
    }
}

// A backup or export killed half-way leaves its partial file beside the
// target; the next start removes it (and only files named as partial files
// of a process that has ended).
void TestCliBrowse::leftPartialFilesGoAtTheNextStart() {
    CliHome home;
    home.makeStore(home.workingStore(), kMessages);
    const QString left = home.file("copy.VantelBackDb.textrove-partial-Ab12Cd");
    const QString notPartial = home.file("copy.VantelBackDb");
    // The file ending in "-wal" belongs to the partial database but is not entered in the list
    // below. It has to be removed along with the file it is named after.
    for (const QString& path : {left, left + "-wal", notPartial})
        QFile(path).open(QIODevice::WriteOnly);
    QFile list(home.dataDir() + "/partial-files.list");
    QVERIFY(list.open(QIODevice::WriteOnly));
    // A line holds a process number, a tab and the path, percent-encoded so that a tab or line end
    // in a path cannot break it. The finished backup is listed as well, to show that being listed
    // is not enough for a file to be deleted.
    for (const QString& path : {left, notPartial})
        list.write("999999\t" + QUrl::toPercentEncoding(path) + '\n'); // no such process
    list.close();

    // Any command would do as the next start; stats itself has nothing to do with partial files.
    QCOMPARE(home.run({"stats"}).status, 0);
    QVERIFY(!QFile::exists(left));
    QVERIFY(!QFile::exists(left + "-wal"));
    QVERIFY(QFile::exists(notPartial));
    // Once its entries are dealt with, the list goes too.
    QVERIFY(!QFile::exists(list.fileName()));

    // A backup that succeeds leaves no partial file and no list behind.
    QCOMPARE(home.run({"backup", home.file("copy")}).status, 0);
    // The search covers the top of the home, where the backup was written. The list of partial
    // files is in the data folder, so it needs the check of its own below.
    QCOMPARE(QDir(home.file("")).entryList({"*partial*"}, QDir::Files | QDir::Hidden),
             QStringList{});
    QVERIFY(!QFile::exists(list.fileName()));
}

// The test process runs without a GUI application, so it needs no display. The PDF is drawn in the
// child process.
QTEST_GUILESS_MAIN(TestCliBrowse)
#include "TestCliBrowse.moc"
