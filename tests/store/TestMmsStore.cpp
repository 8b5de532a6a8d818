#include "StoreFixture.h"
#include "TempHome.h"
#include "app/Settings.h"
#include "store/EditHistory.h"
#include "store/MessageRowWriter.h"
#include "store/MmsReader.h"
#include "store/MmsTables.h"
#include "store/MmsWriter.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

using namespace trv;
using namespace storetest;

// An MMS's header, addresses and parts kept beside its message row.
class TestMmsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oldStoreGainsEmptyMmsTables();
    void partsAndAddressesReadBackAsWritten();
    void deletingTheMessageDropsItsParts();
    void badPartIsRefusedByName_data();
    void badPartIsRefusedByName();
    void reloadEmptiesTheMmsTables();
    void editedTextReachesTheTextPart_data();
    void editedTextReachesTheTextPart();
};

namespace {

const QString kFixture = QStringLiteral(TEXTROVE_STORE_FIXTURES "/TrvData-v3.mdb");
const QByteArray kDefault = DEFAULT_STORE_PASSWORD;

QByteArray RandomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A new working store with one message row; returns its RecID.
qint64 StoreWithOneRow(Store& store, const TempHome& home) {
    OpenWorkingDatabase(store, home.file(QStringLiteral("TrvData.mdb")));
    Connection& connection = store.connection();
    PrepareTables(connection);
    InsertSms(connection, QStringLiteral("Look at this"));
    return connection.lastInsertRowId();
}

MmsPart Part(qint32 seq, const QString& type, const QString& fileName) {
    MmsPart part;
    part.seq = seq;
    part.contentType = type;
    part.fileName = fileName;
    return part;
}

} // namespace

void TestMmsStore::oldStoreGainsEmptyMmsTables() {
    TempHome home;
    const QString path = home.file(QStringLiteral("TrvData.mdb"));
    QFile::copy(kFixture, path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Store store(nullptr, kDefault);
    OpenWorkingDatabase(store, path);
    Connection& connection = store.connection();
    QVERIFY(hasMmsTables(connection));
    QCOMPARE(Count(connection, QStringLiteral("SmsTable")), 7);
    QCOMPARE(Count(connection, QStringLiteral("MmsParts")), 0);
    MmsReader reader(connection);
    QVERIFY(!reader.header(1));
}

void TestMmsStore::partsAndAddressesReadBackAsWritten() {
    TempHome home;
    Store store(nullptr, kKey);
    const qint64 recId = StoreWithOneRow(store, home);
    Connection& connection = store.connection();
    // Larger than a chunk, so the copy runs in several steps both ways.
    const QByteArray picture = RandomBytes(700 * 1024 + 17);
    {
        MmsWriter writer(connection, 100 * 1024 * 1024);
        writer.writeHeader(
            recId, {QStringLiteral("m-1"), QStringLiteral("Trip"), QStringLiteral("132"), 1});
        writer.writeAddresses(recId, {{QStringLiteral("+15550001"), MMS_ROLE_FROM},
                                      {QStringLiteral("+15550002"), MMS_ROLE_TO},
                                      {QStringLiteral("+15550003"), MMS_ROLE_CC}});
        MmsPart text = Part(1, QStringLiteral("text/plain"), QString());
        text.text = QStringLiteral("Look at this");
        text.charset = QStringLiteral("106");
        writer.writePart(recId, text);
        MmsPart image = Part(0, QStringLiteral("image/jpeg"), QStringLiteral("beach.jpg"));
        image.size = picture.size();
        QBuffer bytes;
        bytes.setData(picture);
        bytes.open(QIODevice::ReadOnly);
        writer.writePart(recId, image, &bytes);
        MmsPart missing = Part(2, QStringLiteral("video/mp4"), QStringLiteral("clip.mp4"));
        missing.unreadable = true;
        writer.writePart(recId, missing);
    }
    MmsReader reader(connection);
    const auto header = reader.header(recId);
    QVERIFY(header);
    QCOMPARE(header->mId, QStringLiteral("m-1"));
    QCOMPARE(header->unreadableParts, 1);
    QCOMPARE(reader.addresses(recId).size(), size_t(3));
    QCOMPARE(reader.addresses(recId).at(2), (MmsAddress{QStringLiteral("+15550003"), MMS_ROLE_CC}));
    const std::vector<MmsPart> parts = reader.parts(recId);
    QCOMPARE(parts.size(), size_t(3));
    // In their sequence, not in the order written.
    QCOMPARE(parts[0].fileName, QStringLiteral("beach.jpg"));
    QCOMPARE(parts[0].size, picture.size());
    QCOMPARE(reader.bytes(parts[0].partId), picture);
    QCOMPARE(parts[1].text, QStringLiteral("Look at this"));
    QCOMPARE(parts[1].charset, QStringLiteral("106"));
    QVERIFY(reader.bytes(parts[1].partId).isEmpty());
    QVERIFY(parts[2].unreadable);
    QCOMPARE(parts[2].size, 0);
    QCOMPARE(attachmentCount(parts), 2);
}

void TestMmsStore::deletingTheMessageDropsItsParts() {
    TempHome home;
    Store store(nullptr, kKey);
    const qint64 recId = StoreWithOneRow(store, home);
    Connection& connection = store.connection();
    InsertSms(connection, QStringLiteral("another"));
    const qint64 other = connection.lastInsertRowId();
    MmsWriter writer(connection, 1024);
    for (qint64 id : {recId, other}) {
        writer.writeHeader(id, {});
        writer.writeAddresses(id, {{QStringLiteral("+15550001"), MMS_ROLE_FROM}});
        writer.writePart(id, Part(0, QStringLiteral("text/plain"), QString()));
    }
    DeleteMessage(connection, recId);
    QCOMPARE(Count(connection, QStringLiteral("MmsParts")), 1);
    QCOMPARE(Count(connection, QStringLiteral("MmsAddresses")), 1);
    QCOMPARE(Count(connection, QStringLiteral("MmsMessages")), 1);
    QVERIFY(MmsReader(connection).header(other));
}

void TestMmsStore::badPartIsRefusedByName_data() {
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<qsizetype>("given");
    QTest::addColumn<QString>("said");
    QTest::newRow("over the cap") << qint64(4097) << qsizetype(4097)
                                  << QStringLiteral("larger than 4 kB");
    QTest::newRow("bytes end early")
        << qint64(3000) << qsizetype(1000) << QStringLiteral("end early");
}

void TestMmsStore::badPartIsRefusedByName() {
    QFETCH(qint64, declared);
    QFETCH(qsizetype, given);
    QFETCH(QString, said);
    TempHome home;
    Store store(nullptr, kKey);
    const qint64 recId = StoreWithOneRow(store, home);
    Connection& connection = store.connection();
    MmsWriter writer(connection, 4096);
    MmsPart part = Part(0, QStringLiteral("image/png"), QStringLiteral("huge.png"));
    part.size = declared;
    QBuffer bytes;
    bytes.setData(RandomBytes(given));
    bytes.open(QIODevice::ReadOnly);
    try {
        Transaction transaction(connection);
        writer.writePart(recId, part, &bytes);
        transaction.commit();
        QFAIL("the part was taken");
    } catch (const StoreError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("\"huge.png\"")) &&
                     error.message().contains(said),
                 qPrintable(error.message()));
    }
    QCOMPARE(Count(connection, QStringLiteral("MmsParts")), 0);
}

void TestMmsStore::reloadEmptiesTheMmsTables() {
    TempHome home;
    Store store(nullptr, kKey);
    const qint64 recId = StoreWithOneRow(store, home);
    Connection& connection = store.connection();
    MmsWriter(connection, 1024).writeHeader(recId, {});
    PrepareTables(connection);
    QCOMPARE(Count(connection, QStringLiteral("MmsMessages")), 0);
    // The new rows start again at RecID 1: no old MMS is theirs.
    InsertSms(connection, QStringLiteral("fresh"));
    QVERIFY(!MmsReader(connection).header(connection.lastInsertRowId()));
}

namespace {

// Each text and layout part's text, "|" between them, in their order.
QString PartTexts(Connection& connection, qint64 recId) {
    QStringList texts;
    for (const MmsPart& part : MmsReader(connection).parts(recId))
        if (isTextPart(part) || isLayoutPart(part))
            texts << part.text;
    return texts.join(QLatin1Char('|'));
}

} // namespace

// The text parts follow an edit of the body, its undo and its redo; the
// layout and the other parts stay as they are.
void TestMmsStore::editedTextReachesTheTextPart_data() {
    QTest::addColumn<QStringList>("texts"); // the text parts before the edit
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("undone");
    QTest::newRow("one text part")
        << QStringList{QStringLiteral("Look at this")} << "<smil/>|Look here"
        << "<smil/>|Look at this";
    // The first takes the text; undone, it holds the parts joined.
    QTest::newRow("two text parts")
        << QStringList{QStringLiteral("Look"), QStringLiteral("at this")} << "<smil/>|Look here|"
        << "<smil/>|Look\nat this|";
    QTest::newRow("a picture alone gains one") << QStringList() << "<smil/>|Look here"
                                               << "<smil/>|";
}

void TestMmsStore::editedTextReachesTheTextPart() {
    QFETCH(QStringList, texts);
    QFETCH(QString, edited);
    QFETCH(QString, undone);
    TempHome home;
    Store store(nullptr, kKey);
    const qint64 recId = StoreWithOneRow(store, home);
    Connection& connection = store.connection();
    ensureMmsTables(connection);
    MmsWriter writer(connection, 1024);
    writer.writeHeader(recId, {});
    MmsPart layout = Part(-1, QStringLiteral("application/smil"), QString());
    layout.text = QStringLiteral("<smil/>");
    writer.writePart(recId, layout);
    writer.writePart(recId, Part(0, QStringLiteral("image/png"), QStringLiteral("a.png")));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        MmsPart text = Part(qint32(i + 1), QStringLiteral("Text/Plain"), QString());
        text.text = texts[i];
        writer.writePart(recId, text);
    }
    UpdateMessageBody(connection, recId, texts.join(QLatin1Char('\n')));

    EditHistory history;
    UndoableChange change(connection, QStringLiteral("Edit"), {recId});
    UpdateMessageBody(connection, recId, QStringLiteral("Look here"));
    change.recordAfter(connection);
    history.push(std::move(change));
    QCOMPARE(PartTexts(connection, recId), edited);
    history.undo(connection);
    QCOMPARE(PartTexts(connection, recId), undone);
    history.redo(connection);
    QCOMPARE(PartTexts(connection, recId), edited);
    QCOMPARE(attachmentCount(MmsReader(connection).parts(recId)), 1);
    // A message that is no MMS gains no parts.
    InsertSms(connection, QStringLiteral("plain"));
    const qint64 sms = connection.lastInsertRowId();
    UpdateMessageBody(connection, sms, QStringLiteral("edited"));
    QVERIFY(MmsReader(connection).parts(sms).empty());
}

QTEST_GUILESS_MAIN(TestMmsStore)
#include "TestMmsStore.moc"
