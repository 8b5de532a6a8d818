/*
 * Pins down how the raw bytes of a command become text, how the text is cut into lines, and which
 * line is shown as the reason of a failure. The three steps are tested apart from each other, each
 * with a table of inputs and exact results. Most rows are about edges: mixed line breaks, byte
 * order marks, empty input and blank lines at the end.
 */
#include "link/AdbOutput.h"

#include <QTest>

using namespace trv;

// Command output as text and lines.
class TestAdbOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitOutputLines_data();
    void splitOutputLines();
    void decodeCommandOutput_data();
    void decodeCommandOutput();
    void adbReasonLine_data();
    void adbReasonLine();
};

void TestAdbOutput::splitOutputLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("nothing") << "" << QStringList{};
    QTest::newRow("no final break") << "a" << QStringList{"a"};
    QTest::newRow("a final break starts no line") << "a\r\n" << QStringList{"a"};
    QTest::newRow("lone CR and lone LF break") << "a\rb\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("two breaks give an empty line") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    // CR LF is one break, so the first CR is a break by itself and an empty line lies between the
    // two.
    QTest::newRow("CR before CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("LF then CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    // The break ends one empty line and starts no second one.
    QTest::newRow("a break alone") << "\n" << QStringList{""};
}

void TestAdbOutput::splitOutputLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitOutputLines(text), lines);
    // And back: every line ends in CR LF.
    QString joined;
    // Built from the lines, not from the input: "a" without a break comes back as "a\r\n".
    for (const QString& line : lines)
        joined += line + "\r\n";
    QCOMPARE(JoinOutputLines(lines), joined);
}

void TestAdbOutput::decodeCommandOutput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The text begins with h because that is no hex digit; a letter from a to f would be read as
    // part of the \x escape before it.
    QTest::newRow("UTF-8 mark is dropped") << QByteArray("\xEF\xBB\xBFh\xC3\xA9") << "h\u00e9";
    // The length is given because the bytes hold NULs, where QByteArray would otherwise stop: 2
    // for the mark and 2 for each of the two characters make 6.
    QTest::newRow("UTF-16 little-endian mark")
        << QByteArray("\xFF\xFEh\x00\xE9\x00", 6) << "h\u00e9";
    QTest::newRow("UTF-16 big-endian mark") << QByteArray("\xFE\xFF\x00h\x00\xE9", 6) << "h\u00e9";
    // The tests run under a UTF-8 locale.
    QTest::newRow("no mark: the locale's encoding") << QByteArray("h\xC3\xA9") << "h\u00e9";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestAdbOutput::decodeCommandOutput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeCommandOutput(bytes), text);
}

void TestAdbOutput::adbReasonLine_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
    // A failed "devices": the error came first, the buffered heading at exit.
    QTest::newRow("error before the buffered heading")
        << "* daemon not running; starting now at tcp:5037\r\nerror: protocol fault (couldn't "
           "read status): Connection reset by peer\r\nList of devices attached\r\n\r\n"
        << "error: protocol fault (couldn't read status): Connection reset by peer";
    // Both lines qualify, and the later one wins.
    QTest::newRow("the last of two errors") << "error: first\r\nerror: cannot connect to daemon\r\n"
                                            << "error: cannot connect to daemon";
    // The blank after "daemon" and the empty line at the end are both dropped.
    QTest::newRow("no error line: the last line")
        << "* daemon not running\r\n* failed to start daemon \r\n\r\n"
        << "* failed to start daemon";
    QTest::newRow("nothing") << ""
                             << "";
}

void TestAdbOutput::adbReasonLine() {
    QFETCH(QString, output);
    QFETCH(QString, reason);
    QCOMPARE(AdbReasonLine(output), reason);
}

QTEST_GUILESS_MAIN(TestAdbOutput)
#include "TestAdbOutput.moc"
