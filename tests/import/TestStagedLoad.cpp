// The staged load's merge: the same phone read over the companion (a
// message document), over adb (content query rows) or imported as an
// <smses> export of the store adds nothing after the first time; messages
// edited or deleted here stay so; Replace forgets them; the report counts.

#include "../common/TempHome.h"
#include "document/ContentQueryReader.h"
#include "document/SmsImport.h"
#include "document/SyncSmsObj.h"
#include "import/BackupImport.h"
#include "import/StagedLoad.h"
#include "output/SmsesExport.h"
#include "store/ChangedHere.h"
#include "store/Connection.h"
#include "store/MessageRowWriter.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/UDataBaseFun.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace trv;

namespace {

const QByteArray kKey = "staged-load-test";
const std::atomic<bool> kNever{false};

struct PhoneMessage {
    const char* id;
    const char* thread;
    const char* address;
    const char* date;
    const char* type;
    const char* body;
};

// Spellings differ by route; the identity does not: a number by its digits,
// a group by its set of numbers.
const PhoneMessage kPhone[] = {
    {"11", "3", "+1 (555) 010-0100", "1700000000000", "1", "Hello"},
    {"12", "3", "+1 (555) 010-0100", "1700000100000", "2", "Hi back"},
    {"13", "4", "15550100200~15550100300", "1700000200000", "1", "To the group"},
    {"14", "5", "Bank", "1700000300000", "1", "Your code, 1234"},
    {"15", "5", "Bank", "", "1", "An undated one"},
    {"16", "6", "5550100400", "4102444800000", "1", "From 2100"},
};
constexpr int kCount = int(std::size(kPhone));

QString Escaped(const char* text) {
    return QString::fromUtf8(text).toHtmlEscaped();
}

QByteArray MessageDocument() {
    QString xml = QStringLiteral("<d><sms>");
    for (const PhoneMessage& m : kPhone)
        xml += QStringLiteral("<item><address>%1</address><body>%2</body><date>%3</date>"
                              "<id>%4</id><threadId>%5</threadId><type>%6</type></item>")
                   .arg(Escaped(m.address), Escaped(m.body), Escaped(m.date), Escaped(m.id),
                        Escaped(m.thread), Escaped(m.type));
    return (xml + QStringLiteral("</sms><terminalId>T-1</terminalId></d>")).toUtf8();
}

// What "content query" prints, with the group written the other way round
// and the number in another spelling, as another provider might.
QByteArray ContentQueryRows() {
    QByteArray out;
    int row = 0;
    for (const PhoneMessage& m : kPhone) {
        QByteArray address = m.address;
        if (address.contains('~'))
            address = "15550100300~15550100200";
        else if (address.startsWith("+1"))
            address = "15550100100";
        out += "Row: " + QByteArray::number(row++) + " _id=" + m.id + ", thread_id=" + m.thread +
               ", address=" + address + ", date=" + (*m.date ? QByteArray(m.date) : "NULL") +
               ", type=" + m.type +
               ", read=1, seen=1, status=-1, locked=0, error_code=0, protocol=0, "
               "reply_path_present=0, person=NULL, body=" +
               m.body + "\n";
    }
    return out;
}

enum class Route { Companion, Adb };

void Stage(Route route, LoadStaging& staging) {
    Connection& db = staging.connection();
    Transaction transaction(db);
    if (route == Route::Companion) {
        QBuffer document;
        document.setData(MessageDocument());
        document.open(QIODevice::ReadOnly);
        ImportSmsDocument(document, db);
    } else {
        Statement insert = db.prepare(SyncSmsObj::GetInsertStr());
        ContentQueryReader reader([&](SyncSmsObj& record) {
            record.BindInsert(insert);
            insert.run();
        });
        reader.feed(ContentQueryRows());
        reader.finish();
    }
    transaction.commit();
}

qint64 Count(Connection& db, const char* sql = "select count(*) from SmsTable") {
    Statement count = db.prepare(QLatin1String(sql));
    return count.step() ? count.int64(0) : -1;
}

qint64 RecIdOfBody(Connection& db, const char* body) {
    Statement find = db.prepare(QStringLiteral("select RecID from SmsTable where body = ?"));
    find.bind(1, QString::fromUtf8(body));
    return find.step() ? find.int64(0) : -1;
}

class Fixture {
public:
    Fixture() : storePath_(home_.file(QStringLiteral("TrvData.mdb"))) {
        QVERIFY(CreateDatabaseFile(storePath_, kKey));
        store_ = Connection::Open(storePath_, kKey);
    }
    Connection& store() { return *store_; }
    const QString& storePath() const { return storePath_; }
    QString file(const QString& name) const { return home_.file(name); }

    LoadReport load(Route route, LoadChoice choice = LoadChoice::Add) {
        LoadStaging staging(home_.path(), kKey);
        Stage(route, staging);
        Transaction transaction(*store_);
        const LoadReport report = choice == LoadChoice::Replace
                                      ? ReplaceWithStaged(*store_, staging.connection(), kNever)
                                      : AddStaged(*store_, staging.connection(), kNever);
        transaction.commit();
        return report;
    }

private:
    TempHome home_;
    QString storePath_;
    std::unique_ptr<Connection> store_;
};

} // namespace

class TestStagedLoad : public QObject {
    Q_OBJECT
private slots:
    void mergeRule_data();
    void mergeRule();
    void exportOfTheStoreImportsAsNothingNew();
    void replaceForgetsAndReportsByFolder();
    void stagingGoesWithItsFiles();
    void reportLines_data();
    void reportLines();
};

void TestStagedLoad::mergeRule_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("repeats");
    const struct {
        const char* name;
        Route first, second;
    } routes[] = {{"companion, companion", Route::Companion, Route::Companion},
                  {"companion, adb", Route::Companion, Route::Adb},
                  {"adb, companion", Route::Adb, Route::Companion},
                  {"adb, adb", Route::Adb, Route::Adb}};
    for (const auto& r : routes)
        for (const char* change : {"none", "edit", "delete"})
            for (int repeats : {1, 2})
                QTest::addRow("%s; %s; %d more", r.name, change, repeats)
                    << int(r.first) << int(r.second) << QString::fromLatin1(change) << repeats;
}

void TestStagedLoad::mergeRule() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, change);
    QFETCH(int, repeats);
    Fixture f;
    const LoadReport initial = f.load(Route(first));
    QCOMPARE(initial.added, kCount);
    QCOMPARE(initial.keptNotOnPhone, 0);
    QCOMPARE(initial.undated, 1);
    QCOMPARE(initial.futureDated, 1);

    const qint64 hello = RecIdOfBody(f.store(), "Hello");
    QVERIFY(hello > 0);
    qint64 expectedRows = kCount;
    if (change == QLatin1String("edit")) {
        UpdateMessageBody(f.store(), hello, QStringLiteral("Hello (corrected here)"));
    } else if (change == QLatin1String("delete")) {
        DeleteMessage(f.store(), hello);
        --expectedRows;
    }
    const bool changed = change != QLatin1String("none");

    for (int i = 0; i < repeats; ++i) {
        const LoadReport again = f.load(Route(second));
        QCOMPARE(again.phoneMessages, kCount);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.changedHere, changed ? 1 : 0);
        QCOMPARE(again.alreadyStored, kCount - again.changedHere);
        // An edited message is kept here, but the phone has no copy of it.
        QCOMPARE(again.keptNotOnPhone, change == QLatin1String("edit") ? 1 : 0);
    }
    QCOMPARE(Count(f.store()), expectedRows);
    QCOMPARE(RecIdOfBody(f.store(), "Hello") > 0, !changed);
}

void TestStagedLoad::exportOfTheStoreImportsAsNothingNew() {
    Fixture f;
    f.load(Route::Adb);
    std::vector<qint64> all;
    Statement ids = f.store().prepare(QStringLiteral("select RecID from SmsTable"));
    while (ids.step())
        all.push_back(ids.int64(0));
    const QString exported = f.file(QStringLiteral("export.xml"));
    {
        QFile file(exported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        WriteSmsesXml(f.store(), all, file);
    }
    const ImportReport imported = ImportBackupFile(exported, f.storePath(), kKey);
    // The undated message has no date an <smses> file can carry: refused.
    QCOMPARE(imported.added, 0);
    QCOMPARE(Count(f.store()), kCount);
    // And the phone again after the import.
    QCOMPARE(f.load(Route::Companion).added, 0);
}

void TestStagedLoad::replaceForgetsAndReportsByFolder() {
    Fixture f;
    f.load(Route::Companion);
    DeleteMessage(f.store(), RecIdOfBody(f.store(), "Hello"));
    Statement extra = f.store().prepare(SyncSmsObj::GetInsertStr());
    SyncSmsObj kept;
    kept.address = QStringLiteral("5550100999");
    kept.body = QStringLiteral("Only here, from an old backup");
    kept.SetField(int(SmsField::Date), QStringLiteral("1600000000000"));
    kept.typeTag = QStringLiteral("2");
    kept.BindInsert(extra);
    extra.run();

    const LoadReport add = f.load(Route::Adb);
    QCOMPARE(add.keptNotOnPhone, 1);
    QCOMPARE(add.folders.value(2).keptNotOnPhone, 1);
    QCOMPARE(add.folders.value(1).alreadyStored, 4); // the deleted inbox one is left out
    QCOMPARE(add.folders.value(2).alreadyStored, 1);

    const LoadReport replace = f.load(Route::Adb, LoadChoice::Replace);
    QVERIFY(replace.replaced);
    QCOMPARE(replace.replacedMessages, kCount);
    QCOMPARE(replace.folders.value(1).added, 5);
    QCOMPARE(Count(f.store()), kCount);
    QCOMPARE(Count(f.store(), "select count(*) from ChangedHereTable"), 0);
    QVERIFY(RecIdOfBody(f.store(), "Hello") > 0);
    QCOMPARE(RecIdOfBody(f.store(), "Only here, from an old backup"), -1);
}

void TestStagedLoad::stagingGoesWithItsFiles() {
    TempHome home;
    QString path;
    {
        LoadStaging staging(home.path(), kKey);
        path = staging.path();
        Stage(Route::Companion, staging);
        QCOMPARE(staging.messages(), kCount);
        QVERIFY(QFile::exists(path));
    }
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
}

void TestStagedLoad::reportLines_data() {
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("overAdb");
    QTest::addColumn<bool>("mms"); // one MMS added, one part unreadable, one refused
    QTest::addColumn<QStringList>("lines");
    const QString adbLine =
        "Read over adb: Android lets adb read only received and sent messages, SMS and MMS "
        "alike; it hides drafts, outbox, failed and queued ones. To keep those too, load through "
        "the companion app or import a backup file made on the phone.";
    QTest::newRow("add over the companion")
        << false << false << false
        << QStringList{"Added: 2",
                       "Already stored: 5",
                       "Kept here, no longer on the phone: 1",
                       "Inbox: 2 added, 3 already stored, 0 kept",
                       "Sentbox: 0 added, 2 already stored, 1 kept",
                       "Dated in the future: 1",
                       "Without a date: 1"};
    QTest::newRow("replace over adb")
        << true << true << false
        << QStringList{"Replaced the 8 messages kept here with the phone's",
                       "Inbox: 2",
                       "Sentbox: 0",
                       "Dated in the future: 1",
                       "Without a date: 1",
                       "MMS added: 0",
                       adbLine};
    QTest::newRow("add over adb with MMS")
        << false << true << true
        << QStringList{"Added: 2",
                       "Already stored: 5",
                       "Kept here, no longer on the phone: 1",
                       "Inbox: 2 added, 3 already stored, 0 kept",
                       "Sentbox: 0 added, 2 already stored, 1 kept",
                       "Dated in the future: 1",
                       "Without a date: 1",
                       "MMS added: 1",
                       "1 attachment could not be read",
                       "Attachments refused as too large: IMG_2.jpg",
                       adbLine};
}

void TestStagedLoad::reportLines() {
    QFETCH(bool, replaced);
    QFETCH(bool, overAdb);
    QFETCH(bool, mms);
    QFETCH(QStringList, lines);
    LoadReport report;
    if (mms) {
        report.mmsAdded = 1;
        report.attachmentsUnreadable = 1;
        report.refusedAttachments = {"IMG_2.jpg"};
    }
    report.replaced = replaced;
    report.overAdb = overAdb;
    report.phoneMessages = 7;
    report.added = 2;
    report.alreadyStored = 5;
    report.keptNotOnPhone = 1;
    report.replacedMessages = 8;
    report.futureDated = 1;
    report.undated = 1;
    report.folders[1] = {2, 3, 0};
    report.folders[2] = {0, 2, 1};
    QCOMPARE(report.lines(), lines);
    QCOMPARE(
        report.question(),
        QStringLiteral("The phone has 7 messages; 1 messages kept here are not on the phone."));
}

QTEST_GUILESS_MAIN(TestStagedLoad)
#include "TestStagedLoad.moc"
