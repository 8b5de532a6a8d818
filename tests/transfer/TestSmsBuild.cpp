#include "TransferFixture.h"
#include "document/SmsBuild.h"
#include "document/SmsImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace trv;
using namespace transfertest;

namespace {

// The template is looked up next to the test program, so a copy of it has to lie there; the
// working directory plays no part.
QString ShippedTemplate() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("TrvTempltData.xml"));
}

// Takes the texts in column order from address to threadId, without dateStr, which is fixed. There
// are 14 placeholders, so values must hold exactly 13 texts: type is bound to the position after
// the last text, and a shorter list would put it into another column. An invalid QVariant stores a
// null type.
void InsertRow(Connection& db, const QStringList& values, const QVariant& type) {
    Statement insert = db.prepare(QStringLiteral(
        "insert into SmsTable (ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, "
        "locked, person, protocol, [read], reply__path__present, seen, status, threadId, typeTag) "
        "values (0, ?, ?, '2010-01-01 00:00:00', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < values.size(); ++i)
        insert.bind(i + 1, values.at(i));
    if (type.isValid())
        insert.bind(int(values.size()) + 1, type.toLongLong());
    else
        insert.bindNull(int(values.size()) + 1);
    insert.run();
}

// Gives the bytes of a whole file: the UTF-8 byte-order mark, then the lines, with CR LF after the
// last one too. Expected lines therefore carry no line end of their own.
QByteArray Lines(const QList<QByteArray>& lines) {
    QByteArray bytes = "\xEF\xBB\xBF";
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The record of a row whose fields are all empty. The elements have a start and an end tag, not
// the short form that an sms without records gets, and a null type looks the same as an empty
// text.
const QList<QByteArray> kEmptyItem = {"    <item>",
                                      "      <address></address>",
                                      "      <body></body>",
                                      "      <date></date>",
                                      "      <error__code></error__code>",
                                      "      <id></id>",
                                      "      <locked></locked>",
                                      "      <person></person>",
                                      "      <protocol></protocol>",
                                      "      <read></read>",
                                      "      <reply__path__present></reply__path__present>",
                                      "      <seen></seen>",
                                      "      <status></status>",
                                      "      <threadId></threadId>",
                                      "      <type></type>",
                                      "    </item>"};

} // namespace

class TestSmsBuild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentIsLaidOutExactly();
    void emptyStoreStillGivesTerminalId_data();
    void emptyStoreStillGivesTerminalId();
    void missingTemplateWritesNothing();
    void templateContentStaysFirst();
    void lineBreaksInBodiesBecomeCrLf();
    void mmsStayOutOfTheDocument_data();
    void mmsStayOutOfTheDocument();
};

void TestSmsBuild::documentIsLaidOutExactly() {
    StoreFixture store;
    InsertRow(
        *store.db,
        {"+4479", "one\ntwo", "1262304000000", "0", "17", "0", "3", "0", "1", "0", "1", "-1", "9"},
        2);
    // This row still has the fixed dateStr, yet its expected date element is empty, so the element
    // must come from dateOrgStr.
    InsertRow(*store.db, {"", "", "", "", "", "", "", "", "", "", "", "", ""}, QVariant());
    UpdateSyncMainField(store.db.get(), QStringLiteral("SmsTerId"), QStringLiteral("T&1"));
    const QString out = store.file(QStringLiteral("TrvTmpData.xml"));
    BuildSmsFile(ShippedTemplate(), out, *store.db);

    // The line feed in the body appears here as a break between two list entries, which Lines
    // turns into CR LF. The second half has no indent because an indent would become part of the
    // text.
    QList<QByteArray> lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                               "<smsData>",
                               "  <sms>",
                               "    <item>",
                               "      <address>+4479</address>",
                               "      <body>one",
                               "two</body>",
                               "      <date>1262304000000</date>",
                               "      <error__code>0</error__code>",
                               "      <id>17</id>",
                               "      <locked>0</locked>",
                               "      <person>3</person>",
                               "      <protocol>0</protocol>",
                               "      <read>1</read>",
                               "      <reply__path__present>0</reply__path__present>",
                               "      <seen>1</seen>",
                               "      <status>-1</status>",
                               "      <threadId>9</threadId>",
                               "      <type>2</type>",
                               "    </item>"};
    lines += kEmptyItem;
    lines += {"  </sms>", "  <terminalId>T&amp;1</terminalId>", "</smsData>"};
    QCOMPARE(ReadFile(out), Lines(lines));
}

void TestSmsBuild::emptyStoreStillGivesTerminalId_data() {
    QTest::addColumn<bool>("dropRow1");
    QTest::addColumn<QByteArray>("terminalLine");
    QTest::newRow("empty table, row 1 present")
        << false << QByteArray("  <terminalId>P</terminalId>");
    QTest::newRow("no row 1 gives an empty terminalId")
        << true << QByteArray("  <terminalId></terminalId>");
}

void TestSmsBuild::emptyStoreStillGivesTerminalId() {
    QFETCH(bool, dropRow1);
    QFETCH(QByteArray, terminalLine);
    StoreFixture store;
    UpdateSyncMainField(store.db.get(), QStringLiteral("SmsTerId"), QStringLiteral("P"));
    // The delete takes out every row, and with it the P stored just before, so the build has to
    // cope with finding no terminal id.
    if (dropRow1)
        store.db->exec(QStringLiteral("delete from SyncMainTable"));
    const QString out = store.file(QStringLiteral("out.xml"));
    BuildSmsFile(ShippedTemplate(), out, *store.db);
    QCOMPARE(ReadFile(out), Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<smsData>",
                                   "  <sms/>", terminalLine, "</smsData>"}));
}

void TestSmsBuild::missingTemplateWritesNothing() {
    StoreFixture store;
    const QString out = store.file(QStringLiteral("out.xml"));
    // The build must return quietly here: an exception would fail the test, and so would an output
    // file left behind, even an empty one.
    BuildSmsFile(store.file(QStringLiteral("no-such-template.xml")), out, *store.db);
    QVERIFY(!QFile::exists(out));
}

void TestSmsBuild::templateContentStaysFirst() {
    StoreFixture store;
    const QString templ = store.file(QStringLiteral("t.xml"));
    // This template has bare line feeds and names no encoding. The output is expected to have CR
    // LF and to declare UTF-8, while the name, attribute and content of the document element
    // survive.
    WriteFile(templ, "<?xml version=\"1.0\"?>\n<Root kind=\"phone\">\n  <!-- note -->\n"
                     "  <keep>x</keep>\n</Root>\n");
    const QString out = store.file(QStringLiteral("out.xml"));
    BuildSmsFile(templ, out, *store.db);
    QCOMPARE(ReadFile(out), Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                   "<Root kind=\"phone\">", "  <!-- note -->", "  <keep>x</keep>",
                                   "  <sms/>", "  <terminalId></terminalId>", "</Root>"}));
}

void TestSmsBuild::lineBreaksInBodiesBecomeCrLf() {
    StoreFixture store;
    const QStringList empty(12);
    for (const char* body : {"a\rb", "a\r\nb", "a\nb", "a\n\nb\n"}) {
        // Twelve blanks plus the body put in at index 1 make the 13 texts that InsertRow needs.
        QStringList values = empty;
        values.insert(1, QString::fromLatin1(body));
        InsertRow(*store.db, values, 1);
    }
    const QString out = store.file(QStringLiteral("out.xml"));
    BuildSmsFile(ShippedTemplate(), out, *store.db);
    const QByteArray bytes = ReadFile(out);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("</smsData>\r\n"));
    // If the counts of CR, LF and CR LF all agree, no CR and no LF stands alone. A doubled CR
    // before an LF would already upset the first comparison.
    QCOMPARE(bytes.count('\r'), bytes.count('\n'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QVERIFY(bytes.contains("<body>a\r\n\r\nb\r\n</body>"));

    // Read back, every break is a line feed (XML reads CR LF as LF).
    StoreFixture again;
    ImportSmsFile(out, *again.db);
    const QStringList rows = Rows(*again.db);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).section(QLatin1Char('|'), 1, 1), QStringLiteral("a\nb"));
    QCOMPARE(rows.at(3).section(QLatin1Char('|'), 1, 1), QStringLiteral("a\n\nb\n"));
}

QTEST_GUILESS_MAIN(TestSmsBuild)
#include "TestSmsBuild.moc"

void TestSmsBuild::mmsStayOutOfTheDocument_data() {
    QTest::addColumn<bool>("mmsTables");
    QTest::newRow("an SMS and an MMS") << true;
    QTest::newRow("a store from before MMS were kept") << false;
}

void TestSmsBuild::mmsStayOutOfTheDocument() {
    QFETCH(bool, mmsTables);
    StoreFixture store;
    QStringList values(12);
    values.insert(1, QStringLiteral("plain sms"));
    InsertRow(*store.db, values, 1);
    values[1] = QStringLiteral("picture caption");
    InsertRow(*store.db, values, 1);
    if (mmsTables) {
        store.db->exec(
            QStringLiteral("insert into MmsMessages (RecID, mId) select max(RecID), 'm-1' from "
                           "SmsTable"));
    } else {
        for (const char* table : {"MmsParts", "MmsAddresses", "MmsMessages", "MmsSetAside"})
            store.db->exec(QStringLiteral("drop table %1").arg(QLatin1String(table)));
    }
    const QString out = store.file(QStringLiteral("out.xml"));
    BuildSmsFile(ShippedTemplate(), out, *store.db);
    const QByteArray bytes = ReadFile(out);
    QVERIFY(bytes.contains("<body>plain sms</body>"));
    QCOMPARE(bytes.contains("picture caption"), !mmsTables);
    QCOMPARE(bytes.count("<item>"), mmsTables ? 1 : 2);
}
