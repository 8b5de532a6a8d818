#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "TransferFixture.h"
#include "app/AppPaths.h"
#include "document/SmsImport.h"
#include "link/AdbError.h"
#include "link/Client.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "transfer/CompanionProtocol.h"
#include "transfer/TransferFlow.h"

#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

using namespace trv;
using namespace transfertest;
using phonesim::PhoneGenerator;
using phonesim::PhoneSim;
using phonesim::PhoneSimOptions;

Q_DECLARE_METATYPE(std::function<void()>)

// Loads and syncs through the flow the window and the command-line tool
// share, against the phone stand-in on loopback.
class TestTransferFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadReportsProgressThenDone();
    void loadThenSyncSendsEveryFieldBack();
    void failedLoadKeepsThePreviousMessages_data();
    void failedLoadKeepsThePreviousMessages();
    void failedSyncIsTold_data();
    void failedSyncIsTold();
    void brokenDocumentEndsTheDownloadEarly();
    void noPhoneStartsNothing();
    void failedUsbConnect_data();
    void failedUsbConnect();
    void documentOfNoMessagesLoadsIntoAnEmptyStore();
    void syncNeedsAnOpenStore();
    void stagedLoadAppliesTheAnswer_data();
    void stagedLoadAppliesTheAnswer();
    void undoGoesBackOneLoadAtATime();

private:
    void startPhone(PhoneSimOptions options);
    void seedPreviousMessages();
    QString storePath() const { return home_->file(QStringLiteral("TrvData.mdb")); }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<PhoneSim> phone_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Client> client_;
    std::unique_ptr<TransferFlow> flow_;
    bool usbTried_ = false;
    std::function<void()> usbConnect_; // what the USB connection attempt does
};

void TestTransferFlow::init() {
    home_ = std::make_unique<TempHome>();
    store_ = std::make_unique<Store>(nullptr, kKey);
    client_ = std::make_unique<Client>();
    client_->setReadTimeout(1000);
    usbTried_ = false;
    usbConnect_ = nullptr;
    flow_ = std::make_unique<TransferFlow>(*store_, *client_, InitAppPaths(), [this] {
        usbTried_ = true;
        if (usbConnect_)
            usbConnect_();
    });
}

void TestTransferFlow::cleanup() {
    // Torn down against the order of dependence: the flow goes before the client and store it was
    // built on, and the home goes last because the store's file lies in it.
    flow_.reset();
    client_.reset();
    store_.reset();
    phone_.reset();
    home_.reset();
}

void TestTransferFlow::startPhone(PhoneSimOptions options) {
    options.port = 0;
    phone_ = std::make_unique<PhoneSim>(options);
    QVERIFY(phone_->start());
    client_->connectTo(QStringLiteral("127.0.0.1"), phone_->port());
}

void TestTransferFlow::seedPreviousMessages() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(7).document(3);
    startPhone(options);
    QSignalSpy done(flow_.get(), &TransferFlow::loadDone);
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::Started);
    QVERIFY(done.wait(10000));
    QCOMPARE(Count(store_->connection(), "SmsTable"), 3);
    client_->disconnect();
}

void TestTransferFlow::loadReportsProgressThenDone() {
    PhoneSimOptions options;
    QByteArray document = PhoneGenerator(3).document(60);
    // The padding below is 100000 minus this size, so the generated document has to be shorter
    // than that.
    QVERIFY(document.size() < 100000);
    document.append(QByteArray(100000 - document.size(), ' ')); // white space after the root
    options.document = document;
    startPhone(options);

    QSignalSpy progress(flow_.get(), &TransferFlow::progress);
    QSignalSpy done(flow_.get(), &TransferFlow::loadDone);
    QSignalSpy busy(flow_.get(), &TransferFlow::busyChanged);
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::Started);
    // The flow must count as busy as soon as the call returns, before the event loop has run.
    QVERIFY(flow_->isBusy());
    QVERIFY(done.wait(10000));
    QList<int> percents;
    for (const auto& call : progress)
        percents << call.at(0).toInt();
    // With a document of exactly 100000 bytes the steps agree with pieces of 32768 bytes: 32768,
    // 65536 and 98304 bytes give 32, 65 and 98 when cut to whole percents. The last 1696 bytes
    // give 100, and the closing 0 resets the display.
    QCOMPARE(percents, QList<int>({32, 65, 98, 100, 0}));
    QVERIFY(!flow_->isBusy());
    // One change to busy and one back, with no flicker in between.
    QCOMPARE(busy.size(), 2);
    QCOMPARE(Count(store_->connection(), "SmsTable"), 60);
    // The same seed gives the same terminal id, so a second generator serves as the expected
    // value.
    QCOMPARE(TerminalId(store_->connection()), PhoneGenerator(3).terminalId());
}

void TestTransferFlow::loadThenSyncSendsEveryFieldBack() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(11).document(500);
    startPhone(options);
    QSignalSpy loaded(flow_.get(), &TransferFlow::loadDone);
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::Started);
    QVERIFY(loaded.wait(10000));

    QSignalSpy synced(flow_.get(), &TransferFlow::syncDone);
    QCOMPARE(flow_->SyncToPhone(), TransferFlow::Start::Started);
    QVERIFY(synced.wait(10000));
    QCOMPARE(phone_->uploadCount(), 1);

    // What the phone got back imports to the very rows the load made.
    const QString uploaded = home_->file(QStringLiteral("uploaded.xml"));
    WriteFile(uploaded, phone_->lastUpload());
    auto copy =
        Connection::Open(home_->file(QStringLiteral("copy.mdb")), kKey, Connection::Mode::Create);
    {
        // Tables and rows are written in one transaction, which ends with this block, before the
        // copy is read for the comparison.
        Transaction transaction(*copy);
        PrepareTables(*copy);
        ImportSmsFile(uploaded, *copy);
        transaction.commit();
    }
    // Rows lists records in RecID order, so this compares their sequence as well as their fields.
    QCOMPARE(Rows(*copy), Rows(store_->connection()));
    QCOMPARE(TerminalId(*copy), PhoneGenerator(11).terminalId());
}

// A case either replaces the phone's reply at one step or names a misbehaviour. A misbehaviour
// that begins with "<" is itself the document to serve.
void TestTransferFlow::failedLoadKeepsThePreviousMessages_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("misbehaviour");
    // The lower-case reply counts as a refusal, so the status must match in case too.
    QTest::newRow("status reply is not OK") << "GetStatue"
                                            << "ok"
                                            << "";
    QTest::newRow("negative size") << "GetSms"
                                   << "GetSms|-5"
                                   << "";
    QTest::newRow("size of zero") << "GetSms"
                                  << "GetSms|0"
                                  << "";
    QTest::newRow("phone falls silent mid-download") << ""
                                                     << ""
                                                     << "silent";
    QTest::newRow("connection closed mid-download") << ""
                                                    << ""
                                                    << "close";
    QTest::newRow("document that does not parse") << ""
                                                  << ""
                                                  << "garbage";
    QTest::newRow("cancelled by the user") << ""
                                           << ""
                                           << "cancel";
    // A companion denied access, or a backup in another format served as the
    // document, yields no message: that never empties a store.
    QTest::newRow("document with an empty sms element")
        << ""
        << ""
        << "<d><sms/><terminalId>T</terminalId></d>";
    QTest::newRow("backup in another format")
        << ""
        << ""
        << "<smses count=\"1\"><sms address=\"1\" date=\"1\" type=\"1\" body=\"x\"/></smses>";
    QTest::newRow("records under an unknown name")
        << ""
        << ""
        << "<d><messages><item><body>x</body></item></messages></d>";
}

void TestTransferFlow::failedLoadKeepsThePreviousMessages() {
    QFETCH(QString, step);
    QFETCH(QString, reply);
    QFETCH(QString, misbehaviour);
    seedPreviousMessages();
    const QStringList before = Rows(store_->connection());

    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(2000);
    if (!step.isEmpty())
        options.reply.insert(step, reply);
    if (misbehaviour == "silent")
        options.silentAt = QLatin1String(phonesim::STEP_CHUNK);
    if (misbehaviour == "close")
        options.closeInChunk = 1;
    if (misbehaviour == "garbage")
        options.document = "<sms><item><body>unfinished";
    if (misbehaviour.startsWith(QLatin1Char('<')))
        options.document = misbehaviour.toUtf8();
    startPhone(options);

    QSignalSpy failed(flow_.get(), &TransferFlow::loadFailed);
    QSignalSpy done(flow_.get(), &TransferFlow::loadDone);
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::Started);
    if (misbehaviour == "cancel")
        flow_->cancel();
    QVERIFY(failed.wait(15000));
    QVERIFY(failed.front().at(0).toString().startsWith("Loading from the phone failed: "));
    if (misbehaviour.startsWith(QLatin1Char('<')))
        QCOMPARE(failed.front().at(0).toString(),
                 "Loading from the phone failed: the phone sent no messages; the 3 stored "
                 "messages are kept. Nothing was loaded; the messages kept here are unchanged.");
    QCOMPARE(done.size(), 0);
    QVERIFY(!flow_->isBusy());
    QCOMPARE(Rows(store_->connection()), before);
}

// The document is read as it arrives: a fault in its first chunk ends the
// load there, not after the whole download, and nothing is written.
void TestTransferFlow::brokenDocumentEndsTheDownloadEarly() {
    seedPreviousMessages();
    const QStringList before = Rows(store_->connection());
    PhoneSimOptions options;
    options.document = PhoneGenerator(5).document(2000);
    const qsizetype chunks = (options.document.size() + MAX_CHUNK_SIZE - 1) / MAX_CHUNK_SIZE;
    QVERIFY(chunks > 20);
    const qsizetype at = options.document.indexOf("</body>");
    QVERIFY(at > 0 && at < 1000);
    options.document.replace(at, 7, "</bodx>");
    startPhone(options);

    QSignalSpy failed(flow_.get(), &TransferFlow::loadFailed);
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::Started);
    QVERIFY(failed.wait(15000));
    QVERIFY2(failed.front().at(0).toString().contains("message document"),
             qPrintable(failed.front().at(0).toString()));
    QCOMPARE(Rows(store_->connection()), before);
    const qsizetype asked = phone_->commands().filter(QStringLiteral("GetStream")).size();
    QVERIFY2(asked < chunks / 4, qPrintable(QString::number(asked)));
}

void TestTransferFlow::failedSyncIsTold_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("reply");
    // The trailing space alone makes this reply wrong, so the status is compared whole and not by
    // its beginning.
    QTest::newRow("status reply is not OK") << "GetStatue"
                                            << "OK ";
    QTest::newRow("upload refused") << "SetSms"
                                    << "SetSms|NO";
    QTest::newRow("wrong final reply") << "SetSmsDone"
                                       << "SetSms|FAILED";
}

void TestTransferFlow::failedSyncIsTold() {
    QFETCH(QString, step);
    QFETCH(QString, reply);
    // Needed because a sync is refused while the store is closed.
    seedPreviousMessages();
    PhoneSimOptions options;
    options.reply.insert(step, reply);
    startPhone(options);
    QSignalSpy failed(flow_.get(), &TransferFlow::syncFailed);
    QSignalSpy done(flow_.get(), &TransferFlow::syncDone);
    QCOMPARE(flow_->SyncToPhone(), TransferFlow::Start::Started);
    QVERIFY(failed.wait(10000));
    QVERIFY(failed.front().at(0).toString().startsWith("Synchronization failed: "));
    QCOMPARE(done.size(), 0);
}

// The same document fails in failedLoadKeepsThePreviousMessages, where three messages would be
// lost. Here nothing is stored yet, so it is accepted and its terminal id is kept.
void TestTransferFlow::documentOfNoMessagesLoadsIntoAnEmptyStore() {
    PhoneSimOptions options;
    options.document = "<d><sms/><terminalId>T</terminalId></d>";
    startPhone(options);
    QSignalSpy done(flow_.get(), &TransferFlow::loadDone);
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::Started);
    QVERIFY(done.wait(10000));
    QCOMPARE(Count(store_->connection(), "SmsTable"), 0);
    QCOMPARE(TerminalId(store_->connection()), QStringLiteral("T"));
}

void TestTransferFlow::noPhoneStartsNothing() {
    seedPreviousMessages();
    const QStringList before = Rows(store_->connection());
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::NoPhone);
    QVERIFY(usbTried_);
    QVERIFY(!flow_->isBusy());
    QCOMPARE(Rows(store_->connection()), before);
    QCOMPARE(TransferFlow::noPhoneText(),
             "Phone is not connected or USB mass storage mode is not enabled.");
}

// The link's own failures mean there is no phone; any other error is a
// fault of the program and reaches the handler boundary.
void TestTransferFlow::failedUsbConnect_data() {
    QTest::addColumn<std::function<void()>>("attempt");
    QTest::addColumn<bool>("noPhone");
    QTest::newRow("adb cannot run") << std::function<void()>([] {
        throw AdbError(QStringLiteral("No such file or directory"));
    }) << true;
    QTest::newRow("phone refuses") << std::function<void()>([] {
        throw ClientError(QStringLiteral("The phone closed the connection."));
    }) << true;
    QTest::newRow("fault of the program")
        << std::function<void()>([] { throw std::logic_error("broken"); }) << false;
}

void TestTransferFlow::failedUsbConnect() {
    QFETCH(std::function<void()>, attempt);
    QFETCH(bool, noPhone);
    usbConnect_ = attempt;
    if (noPhone)
        QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::NoPhone);
    else
        QVERIFY_THROWS_EXCEPTION(std::logic_error, flow_->LoadFromPhone(storePath()));
    QVERIFY(usbTried_);
    QVERIFY(!flow_->isBusy());
}

// The closed store is noticed before any search for a phone, so the USB callback stays untouched.
void TestTransferFlow::syncNeedsAnOpenStore() {
    QCOMPARE(flow_->SyncToPhone(), TransferFlow::Start::StoreClosed);
    QVERIFY(!usbTried_);
}

// A store holding messages the phone lacks: the flow asks once the phone's
// are staged, writes nothing before the answer, then does what was chosen.
void TestTransferFlow::stagedLoadAppliesTheAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("snapshots");
    QTest::newRow("add") << "add" << 3 + 20 << 1;
    QTest::newRow("replace") << "replace" << 20 << 1;
    QTest::newRow("cancel") << "cancel" << 3 << 0;
    QTest::newRow("cancel request while asked") << "cancel request" << 3 << 0;
}

void TestTransferFlow::stagedLoadAppliesTheAnswer() {
    QFETCH(QString, answer);
    QFETCH(int, rows);
    QFETCH(int, snapshots);
    seedPreviousMessages();
    const QStringList before = Rows(store_->connection());
    PhoneSimOptions options;
    options.document = PhoneGenerator(8).document(20);
    startPhone(options);

    QSignalSpy staged(flow_.get(), &TransferFlow::loadStaged);
    QSignalSpy done(flow_.get(), &TransferFlow::loadDone);
    QSignalSpy failed(flow_.get(), &TransferFlow::loadFailed);
    QCOMPARE(flow_->LoadFromPhone(storePath()), TransferFlow::Start::Started);
    QVERIFY(staged.wait(10000));
    const LoadReport asked = staged.front().at(0).value<LoadReport>();
    QCOMPARE(
        asked.question(),
        QStringLiteral("The phone has 20 messages; 3 messages kept here are not on the phone."));
    QCOMPARE(Rows(store_->connection()), before); // nothing written yet
    QVERIFY(flow_->isBusy());

    if (answer == "add")
        flow_->answerStagedLoad(LoadChoice::Add);
    else if (answer == "replace")
        flow_->answerStagedLoad(LoadChoice::Replace);
    else if (answer == "cancel")
        flow_->answerStagedLoad(LoadChoice::Cancel);
    else
        flow_->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!flow_->isBusy(), 10000);
    QCOMPARE(Count(store_->connection(), "SmsTable"), rows);
    QCOMPARE(StoreSnapshots::Beside(storePath()).list().size(), snapshots);
    if (rows == 3) {
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.front().at(0).toString().endsWith(
            "Nothing was loaded; the messages kept here are unchanged."));
        QCOMPARE(Rows(store_->connection()), before);
    } else {
        QCOMPARE(done.size(), 1);
        QCOMPARE(flow_->lastLoadReport().added, 20);
        QCOMPARE(flow_->lastLoadReport().replaced, answer == "replace");
    }
}

// Two Adds, then Undo Last Load twice: back one load each time, not to and
// fro between the last two states.
void TestTransferFlow::undoGoesBackOneLoadAtATime() {
    seedPreviousMessages();
    for (const auto& [seed, count] : {std::pair{11, 5}, std::pair{12, 4}}) {
        PhoneSimOptions options;
        options.document = PhoneGenerator(seed).document(count);
        startPhone(options);
        QSignalSpy done(flow_.get(), &TransferFlow::loadDone);
        QCOMPARE(flow_->LoadFromPhone(storePath(), LoadMode::Add), TransferFlow::Start::Started);
        QVERIFY(done.wait(10000));
        client_->disconnect();
    }
    QCOMPARE(Count(store_->connection(), "SmsTable"), 12);
    const StoreSnapshots snapshots = StoreSnapshots::Beside(storePath());
    QCOMPARE(UndoLastLoad(*store_, storePath(), snapshots).messages, 8);
    QCOMPARE(UndoLastLoad(*store_, storePath(), snapshots).messages, 3);
    QVERIFY_THROWS_EXCEPTION(StoreError, UndoLastLoad(*store_, storePath(), snapshots));
    // Each undo kept what it replaced: nothing is lost on the way back.
    const QList<SnapshotEntry> kept = snapshots.entries();
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept[0].reason, SnapshotReason::Undo);
    QCOMPARE(kept[0].messages, 8);
    QCOMPARE(kept[1].messages, 12);
}

QTEST_GUILESS_MAIN(TestTransferFlow)
#include "TestTransferFlow.moc"
