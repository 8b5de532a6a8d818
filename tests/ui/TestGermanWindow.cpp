#include "CliFixture.h"
#include "OffTheNetwork.h"
#include "OwnLinkPorts.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "app/WebConfig.h"
#include "output/ReportLocale.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

using namespace trv;

// Run under LANG=de_DE.UTF-8 (see CMakeLists.txt): the window, the tool and
// the printed report speak German; Qt reads the language from the
// environment, with or without the system's locale data.
class TestGermanWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowSpeaksGerman();
    void qtsOwnDialogsSpeakGerman();
    void toolSpeaksGerman();
    void toolsErrorsSpeakGerman_data();
    void toolsErrorsSpeakGerman();
    void reportDatesFollowTheLocale_data();
    void reportDatesFollowTheLocale();
    void reportLabelsTranslatedOnPaperOnly();
};

namespace {

// Separators carry no caption, so they are left out and the expected lists name just the real
// entries, in menu order. Ampersands stay in the texts: a single one marks the access key, a
// doubled one is shown as a plain ampersand.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace

// A failure here stops the whole run, since the German strings compared later would mean nothing
// under another language.
void TestGermanWindow::initTestCase() {
    QCOMPARE(QLocale().language(), QLocale::German);
}

void TestGermanWindow::windowSpeaksGerman() {
    TempHome home;
    KeepWindowOffTheNetwork();
    TMainFrm window(InitAppPaths());
    window.show();
    // A first start greets in German too.
    QVERIFY(window.GuideShown());
    QVERIFY(window.guideBrowser()->toPlainText().contains(QStringLiteral("Willkommen")));
    QCOMPARE(Texts(window.menuBar()->actions()),
             (QStringList{"&Verbinden", "Über&tragen && Wiederherstellen", "&Bearbeiten",
                          "&Nachrichten", "&Hilfe"}));
    const QMenu* transfer = window.findChild<QMenu*>(QStringLiteral("T1"));
    QCOMPARE(
        Texts(transfer->actions()),
        (QStringList{"Vom Telefon &laden", "&Nachrichten importieren…", "&Kontakte importieren…",
                     "Aus &Sicherung laden", "S&ichern", "&Auf das Telefon schreiben",
                     "Letztes Laden &rückgängig machen", "Sc&hnappschüsse\u2026",
                     "Au&tomatisch sichern\u2026", "&Passwort des Speichers\u2026"}));
    const MainTree* tree = window.mainTree();
    QCOMPARE(tree->MainTreeGetText(tree->FoldersNode()), QStringLiteral("Ordner"));
    QCOMPARE(tree->MainTreeGetText(tree->FoldersNode()->child(0)), QStringLiteral("Posteingang"));
    QCOMPARE(tree->MainTreeGetText(tree->ContactsNode()), QStringLiteral("Kontakte"));
    // The longer German status words fit their column whole.
    const QTableView* grid = window.mainDbGrid();
    QCOMPARE(MainQueryModel::statusLabel(6), QStringLiteral("Wartend"));
    for (int type = 1; type <= 6; ++type)
        QVERIFY2(grid->columnWidth(MainQueryModel::StatusColumn) >
                     grid->fontMetrics().horizontalAdvance(MainQueryModel::statusLabel(type)) + 6,
                 qPrintable(MainQueryModel::statusLabel(type)));
}

// translate() hands back the source text when it finds no translation, so a missing Qt catalogue
// would show up here as "Cancel".
void TestGermanWindow::qtsOwnDialogsSpeakGerman() {
    // The standard buttons of Qt's dialogs come from Qt's own translation.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

void TestGermanWindow::toolSpeaksGerman() {
    TempHome home;
    QProcess cli;
    cli.start(QStringLiteral(CLI_PATH), {QStringLiteral("--help")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QString help = QString::fromUtf8(cli.readAllStandardOutput());
    QVERIFY2(help.startsWith(QStringLiteral("Aufruf: textrove-cli BEFEHL [OPTIONEN]\n")),
             qPrintable(help));
    QVERIFY(help.contains(QStringLiteral("die Nachrichten des Telefons in den Arbeitsspeicher")));

    // The same QProcess is started again, which is allowed once the first run has finished. Wrong
    // usage ends with status 2, where the help ended with 0.
    cli.start(QStringLiteral(CLI_PATH), {QStringLiteral("list"), QStringLiteral("--bogus")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 2);
    QVERIFY(cli.readAllStandardError().startsWith("textrove-cli: unbekannte Option --bogus\n"));
}

// The libraries' failures reach the tool's user in German; the "error: "
// and "textrove-cli: " prefixes, which scripts read, stay as they are.
// {home} in the arguments and the text is the tool's temporary home.
void TestGermanWindow::toolsErrorsSpeakGerman_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("told");
    QTest::newRow("a store that does not exist")
        << QStringList{"list", "--store", "{home}/missing.db"} << 1
        << "error: Den Speicher „{home}/missing.db“ gibt es nicht.";
    QTest::newRow("an empty file is no store")
        << QStringList{"list", "--store", "{home}/empty.db"} << 1
        << "error: „{home}/empty.db“ ist leer: Es ist kein Speicher.";
    QTest::newRow("a statement that writes")
        << QStringList{"sql", "delete from SmsTable", "--store", "{home}/kept.db"} << 1
        << "error: Hier wird nur eine Anweisung ausgeführt, die liest.";
    QTest::newRow("a statement the engine does not know keeps the engine's words")
        << QStringList{"sql", "select body from nowhere", "--store", "{home}/kept.db"} << 1
        << "error: Der Speicher konnte eine Anweisung nicht vorbereiten: no such table: nowhere";
    QTest::newRow("an export into a folder that does not exist")
        << QStringList{"export", "--csv", "{home}/no/such/folder/out.csv", "--store",
                       "{home}/kept.db"}
        << 1 << "error: „{home}/no/such/folder/out.csv“ kann nicht angelegt werden: ";
    QTest::newRow("a backup named like a folder")
        << QStringList{"backup", "{home}/backups/"} << 1
        << "error: Die Sicherung kann nicht geschrieben werden: „{home}/backups/“ bezeichnet "
           "einen Ordner, keine Datei.";
    QTest::newRow("a phone that refuses the connection")
        << QStringList{"load",   "--wifi",  "127.0.0.1",     "--port",
                       "{port}", "--store", "{home}/kept.db"}
        << 1 << "error: Keine Verbindung zu 127.0.0.1, Port {port}: ";
    QTest::newRow("a folder number out of range")
        << QStringList{"list", "--folder", "9"} << 2
        << "textrove-cli: --folder erwartet eine ganze Zahl von 1 bis 6\n";
}

void TestGermanWindow::toolsErrorsSpeakGerman() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, told);
    clitest::CliHome home;
    const QString root = QFileInfo(home.writeFile(QStringLiteral("empty.db"), {})).absolutePath();
    home.makeStore(home.file(QStringLiteral("kept.db")), {});
    home.makeStore(home.workingStore(), {});
    // A port on which nothing listens.
    const QString port = QString::number(freeLoopbackPort());
    arguments.replaceInStrings(QStringLiteral("{home}"), root);
    arguments.replaceInStrings(QStringLiteral("{port}"), port);
    told.replace(QStringLiteral("{home}"), root);
    told.replace(QStringLiteral("{port}"), port);
    const clitest::CliResult result = home.run(arguments);
    QCOMPARE(result.status, status);
    QVERIFY2(result.err.startsWith(told), qPrintable(result.err));
}

void TestGermanWindow::reportDatesFollowTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("German") << german << "2026-12-16 08:05:09"
                            << "16.12.2026 08:05:09";
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                << "2026-12-16 18:05:09"
                                << "12/16/2026 6:05:09 PM";
    QTest::newRow("the C locale shows the stored text") << QLocale::c() << "2026-12-16 08:05:09"
                                                        << "2026-12-16 08:05:09";
    QTest::newRow("a typed date that is no date stays") << german << "yesterday, 5 pm"
                                                        << "yesterday, 5 pm";
    QTest::newRow("no date stays empty") << german << ""
                                         << "";
}

void TestGermanWindow::reportDatesFollowTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(ShownReportText(report::Date, stored, locale), shown);
}

// The same words are given once as a label and once as message data: "From:" becomes "Von:" under
// TypeLabel but stays under Body, so the role decides, not the text.
void TestGermanWindow::reportLabelsTranslatedOnPaperOnly() {
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(ShownReportText(report::TypeLabel, QStringLiteral("From:"), german),
             QStringLiteral("Von:"));
    QCOMPARE(ShownReportText(report::ContentLabel, QStringLiteral("Content:"), german),
             QStringLiteral("Inhalt:"));
    // Phone data is never translated.
    QCOMPARE(ShownReportText(report::Body, QStringLiteral("From:"), german),
             QStringLiteral("From:"));
    QCOMPARE(ShownReportText(report::Address, QStringLiteral("Date:"), german),
             QStringLiteral("Date:"));
}

int main(int argc, char** argv) {
    // The application object has to exist before a slot builds a widget. An exception that reaches
    // the default report fails the running test with its message.
    TrvApplication app(argc, argv);
    app.setDefaultReport([](QObject*, const std::exception& error) { QFAIL(error.what()); });
    TestGermanWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestGermanWindow.moc"
