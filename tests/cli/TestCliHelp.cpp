/*
 * Checks what the tool says about itself, calling RunCli() inside the test process instead of
 * starting a program. One test compares the first line of help and version output. The other goes
 * through the commands the code reports and looks for each one, with its options, in the built-in
 * help, the manual page and the bash completion. The two documents are read as text and cut down
 * by the helpers to the part about one command before an option is searched for.
 */
#include "app/Version.h"
#include "cli/CliCommands.h"
#include "cli/CliHelp.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace trv::cli;

namespace {

// The status starts at -1, which no test takes for success.
struct Printed {
    int status = -1;
    QString out;
    QString err;
};

// The streams write straight into the strings of the result, so both are flushed before it is
// returned.
Printed Run(const QStringList& words) {
    Printed printed;
    QTextStream out(&printed.out);
    QTextStream err(&printed.err);
    printed.status = RunCli(words, {out, err});
    out.flush();
    err.flush();
    return printed;
}

// A file that cannot be opened gives the same empty text as an empty one, so the caller has to
// check for that.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The manual's entry for a command under COMMANDS: the ".TP" paragraph whose
// head line names it, up to the next ".TP" or section.
QString ManualEntry(const QString& manual, const QString& command) {
    // The name is escaped so that it is matched literally, and \b keeps "import" from matching a
    // longer word such as "imports". The macro may be .B, .BI or .BR.
    const QRegularExpression head(QStringLiteral("\\n\\.TP\\n\\.B[IR]? %1\\b[^\\n]*\\n")
                                      .arg(QRegularExpression::escape(command)));
    const QRegularExpressionMatch match = head.match(manual);
    if (!match.hasMatch())
        return {};
    // For the last entry no heading follows and end is -1. The length passed to mid() is then
    // negative, which gives the rest of the text.
    const qsizetype end =
        manual.indexOf(QRegularExpression(QStringLiteral("\\n\\.(TP|SH)\\b")), match.capturedEnd());
    return manual.mid(match.capturedStart(), end - match.capturedStart());
}

QString ManualSection(const QString& manual, const QString& title) {
    // The newline after the title makes it match as a whole heading, not as the start of a longer
    // one.
    const qsizetype start = manual.indexOf(QStringLiteral("\n.SH ") + title + QLatin1Char('\n'));
    if (start < 0)
        return {};
    // The search starts one character further on, as it would otherwise find this section's own
    // heading. The last section of the manual runs to the end of the text.
    return manual.mid(start, manual.indexOf(QStringLiteral("\n.SH "), start + 1) - start);
}

// The options the bash completion offers after a command: the options="..."
// of the case branch that names it.
QString CompletedOptions(const QString& completion, const QString& command) {
    // The command may stand anywhere among the alternatives of a branch: for "sync", a line such
    // as load | sync) options="--usb --wifi" gives "--usb --wifi". Without a matching branch the
    // result is empty, so the first option looked up fails the test.
    const QString pattern =
        QStringLiteral("\\n\\s*(?:[\\w-]+ \\| )*%1(?: \\| [\\w-]+)*\\) options=\"([^\"]*)\"");
    const QRegularExpression branch(pattern.arg(QRegularExpression::escape(command)));
    return branch.match(completion).captured(1);
}

} // namespace

class TestCliHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersionGoToStdout_data();
    void helpAndVersionGoToStdout();
    void everyCommandAndOptionIsDocumented_data();
    void everyCommandAndOptionIsDocumented();
};

void TestCliHelp::helpAndVersionGoToStdout_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("firstLine");
    // Built from the program's own constant, so a new version number needs no change here.
    const QString version = QStringLiteral("textrove-cli ") + QLatin1String(trv::APP_VERSION);
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("--help") << QStringList{"--help"} << "usage: textrove-cli COMMAND [OPTIONS]";
    QTest::newRow("-h") << QStringList{"-h"} << "usage: textrove-cli COMMAND [OPTIONS]";
    QTest::newRow("a command's help")
        << QStringList{"stats", "--help"} << "usage: textrove-cli stats [--store FILE]";
    // The command line is wrong twice, with an unknown option and a file too many, and -h comes
    // last. Help must still be printed with status 0.
    QTest::newRow("help wins over wrong options")
        << QStringList{"backup", "--bogus", "a", "b", "-h"} << "usage: textrove-cli backup FILE";
}

void TestCliHelp::helpAndVersionGoToStdout() {
    QFETCH(QStringList, words);
    QFETCH(QString, firstLine);
    const Printed printed = Run(words);
    QCOMPARE(printed.status, 0);
    QCOMPARE(printed.err, QString());
    QCOMPARE(printed.out.section(QLatin1Char('\n'), 0, 0), firstLine);
    QVERIFY(printed.out.endsWith(QLatin1Char('\n')));
}

void TestCliHelp::everyCommandAndOptionIsDocumented_data() {
    QTest::addColumn<QString>("command");
    // The rows come from the tool's own list, so a new command is tested without an edit here.
    for (const QString& command : CommandNames())
        QTest::newRow(qPrintable(command)) << command;
}

// The help, the manual and the bash completion name every command and every
// option the tool takes, so none of them falls behind when one is added.
void TestCliHelp::everyCommandAndOptionIsDocumented() {
    QFETCH(QString, command);
    // Both paths are macros that must expand to string literals, as QStringLiteral accepts nothing
    // else.
    const QString manual = ReadText(QStringLiteral(MANUAL_PATH));
    const QString completion = ReadText(QStringLiteral(COMPLETION_PATH));
    // Fails here when a document cannot be read, before the checks below blame a missing entry.
    QVERIFY(!manual.isEmpty() && !completion.isEmpty());

    QVERIFY(HelpCommandNames().contains(command));
    QVERIFY(UsageText().contains(QStringLiteral("\n  ") + command));
    const QString help = CommandHelpText(command);
    // Cutting out the COMMANDS section first keeps a paragraph of the same name in another section
    // from counting as the entry.
    const QString entry = ManualEntry(ManualSection(manual, QStringLiteral("COMMANDS")), command);
    QVERIFY2(!entry.isEmpty(), "no entry under COMMANDS in the manual");
    const QString optionsSection = ManualSection(manual, QStringLiteral("OPTIONS"));
    QVERIFY(completion.contains(
        QRegularExpression(QStringLiteral("commands=\"[^\"]*\\b%1\\b").arg(command))));
    const QString completed = CompletedOptions(completion, command);

    for (const QString& option : CommandOptions(command)) {
        // CommandOptions() gives names without dashes: password-file becomes --password-file here
        // and \-\-password\-file for the manual.
        const QString typed = QStringLiteral("--") + option;
        // roff writes every hyphen of an option as "\-".
        const QString roff = QStringLiteral("\\-\\-") +
                             QString(option).replace(QLatin1Char('-'), QStringLiteral("\\-"));
        QVERIFY2(help.contains(QStringLiteral("\n  ") + typed), qPrintable(typed + " in --help"));
        QVERIFY2(entry.contains(roff), qPrintable(typed + " in the manual's entry"));
        QVERIFY2(optionsSection.contains(roff), qPrintable(typed + " under OPTIONS"));
        // Compared word by word, so an option is not found inside a longer one that begins the
        // same way.
        QVERIFY2(completed.split(QLatin1Char(' ')).contains(typed),
                 qPrintable(typed + " in the bash completion"));
    }
}

QTEST_GUILESS_MAIN(TestCliHelp)
#include "TestCliHelp.moc"
