#include "../link/AdbSimFolder.h"
#include "OffTheNetwork.h"
#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "app/WebConfig.h"
#include "link/Client.h"
#include "link/LinkMessages.h"
#include "link/UsbMessages.h"
#include "store/Connection.h"
#include "store/Store.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"
#include "transfer/TransferFlow.h"
#include "ui/TMainFrm.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"
#include "ui/connect/ConnectionCommands.h"
#include "ui/connect/LinkMessenger.h"
#include "ui/transfer/TransferStatus.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace trv;
using phonesim::PhoneGenerator;
using phonesim::PhoneSim;
using phonesim::PhoneSimOptions;

// Load From Phone and Sync to Phone through the real window, offscreen,
// against the phone stand-in reached the way "Connect by Wifi" reaches it.
class TestWindowTransfers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadShowsProgressThenTheTree();
    void syncIsConfirmed();
    void undoLastLoadPutsTheEarlierMessagesBack();
    void failedLoadIsToldAndKeepsTheMessages_data();
    void failedLoadIsToldAndKeepsTheMessages();
    void cancelButtonStopsTheLoad();
    void usbConnectClosesTheStoreFirst();
    void distributionAdbWithoutAPhoneSaysNotConnected();
    void directUsbLoadSyncDenialAndCancel();
    void phoneReadDirectlyIsShownUntilUnplugged();

private:
    void makeWindow(const Paths& paths);
    // A window whose adb is the stand-in's, without the companion package:
    // Connect by USB reads the phone directly.
    void makeDirectWindow(const AdbSimFolder& adb);
    void startPhone(PhoneSimOptions options);
    void loadAndWait();
    QStringList folderCaptions() const;
    void trigger(const char* action) { window_->action(action)->trigger(); }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<PhoneSim> phone_;
    std::unique_ptr<TMainFrm> window_;
    QStringList told_;
    int syncQuestions_ = 0; // how often "Sync to Phone" asked before it wrote
};

void TestWindowTransfers::init() {
    home_ = std::make_unique<TempHome>();
    KeepWindowOffTheNetwork();
    told_.clear();
    makeWindow(InitAppPaths());
}

void TestWindowTransfers::makeWindow(const Paths& paths) {
    window_.reset();
    UiPrompts prompts = UiPrompts::Standard();
    prompts.inform = [this](QWidget*, const QString&, const QString& text) { told_ << text; };
    prompts.warn = prompts.inform;
    prompts.confirmSync = [this](QWidget*, qint64) {
        ++syncQuestions_;
        return true;
    };
    window_ = std::make_unique<TMainFrm>(paths, nullptr, prompts);
    window_->show();
    window_->phoneClient().setReadTimeout(1000);
}

void TestWindowTransfers::cleanup() {
    window_.reset();
    phone_.reset();
    home_.reset();
}

void TestWindowTransfers::startPhone(PhoneSimOptions options) {
    options.port = 0;
    phone_ = std::make_unique<PhoneSim>(options);
    QVERIFY(phone_->start());
    window_->phoneClient().connectTo(QStringLiteral("127.0.0.1"), phone_->port());
}

void TestWindowTransfers::loadAndWait() {
    trigger("LoadBtn");
    QTRY_VERIFY_WITH_TIMEOUT(!window_->transferFlow().isBusy(), 20000);
}

QStringList TestWindowTransfers::folderCaptions() const {
    QStringList captions;
    MainTree* tree = window_->mainTree();
    for (int i = 0; i < tree->FoldersNode()->childCount(); ++i)
        captions << tree->MainTreeGetText(tree->FoldersNode()->child(i));
    return captions;
}

void TestWindowTransfers::loadShowsProgressThenTheTree() {
    PhoneSimOptions options;
    QByteArray document = PhoneGenerator(21).document(60);
    document.append(QByteArray(100000 - document.size(), '\n'));
    options.document = document;
    startPhone(options);
    QVERIFY(window_->GuideShown());

    QSignalSpy progress(&window_->transferFlow(), &TransferFlow::progress);
    trigger("LoadBtn");
    // While it runs: one transfer at a time, the strip with Cancel shows.
    for (const char* name :
         {"LoadBtn", "SynctoPhone1", "C1", "CheckDevices1", "Backup1", "LoadFromBackup1"})
        QVERIFY2(!window_->action(name)->isEnabled(), name);
    QVERIFY(!window_->button("DelBtn")->isEnabled());
    QVERIFY(window_->transferStatus()->isVisible());
    QVERIFY(window_->action("H1")->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(!window_->transferFlow().isBusy(), 20000);
    QList<int> percents;
    for (const auto& call : progress)
        percents << call.at(0).toInt();
    QCOMPARE(percents, QList<int>({32, 65, 98, 100, 0}));
    QVERIFY(told_.isEmpty());
    QVERIFY(!window_->GuideShown());
    QVERIFY(!window_->transferStatus()->isVisible());
    QVERIFY(window_->action("LoadBtn")->isEnabled());
    QVERIFY(window_->button("DelBtn")->isEnabled());

    auto db = Connection::Open(window_->paths().dbFilePath, StorePassword());
    const auto counts = ReadFolderCounts(*db);
    const QStringList names{"Inbox", "Sentbox", "Drafts", "Outbox", "Failed", "Queued"};
    QStringList expected;
    for (int i = 0; i < 6; ++i)
        expected << QStringLiteral("%1(%2)").arg(names[i]).arg(counts[size_t(i)]);
    QCOMPARE(folderCaptions(), expected);
}

void TestWindowTransfers::syncIsConfirmed() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(22).document(40);
    startPhone(options);
    loadAndWait();
    trigger("SynctoPhone1");
    QTRY_VERIFY_WITH_TIMEOUT(!window_->transferFlow().isBusy(), 20000);
    QCOMPARE(told_, QStringList{"Synchronization Finishes"});
    QCOMPARE(phone_->uploadCount(), 1);
}

void TestWindowTransfers::undoLastLoadPutsTheEarlierMessagesBack() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(26).document(30);
    startPhone(options);
    loadAndWait();
    QCOMPARE(window_->StatusText(), QStringLiteral("Loaded 30 messages from the phone."));
    const QStringList first = folderCaptions();
    // The first load replaced an empty store: nothing to keep.
    QVERIFY(StoreSnapshots::Beside(window_->paths().dbFilePath).list().isEmpty());

    // Another phone's 45: added, the 30 kept (the window asks nothing yet).
    options.document = PhoneGenerator(27).document(45);
    startPhone(options);
    loadAndWait();
    QCOMPARE(window_->StatusText(), QStringLiteral("Loaded 75 messages from the phone."));
    QCOMPARE(StoreSnapshots::Beside(window_->paths().dbFilePath).list().size(), 1);
    QVERIFY(folderCaptions() != first);

    trigger("UndoLoad1");
    QVERIFY(told_.isEmpty());
    QCOMPARE(folderCaptions(), first);
    auto db = Connection::Open(window_->paths().dbFilePath, StorePassword());
    QCOMPARE(MessageCount(*db), 30);
}

void TestWindowTransfers::failedLoadIsToldAndKeepsTheMessages_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("reply");
    QTest::newRow("status reply not OK") << "GetStatue"
                                         << "BUSY";
    QTest::newRow("negative size") << "GetSms"
                                   << "GetSms|-1";
}

void TestWindowTransfers::failedLoadIsToldAndKeepsTheMessages() {
    QFETCH(QString, step);
    QFETCH(QString, reply);
    PhoneSimOptions options;
    options.document = PhoneGenerator(23).document(30);
    startPhone(options);
    loadAndWait();
    const QStringList before = folderCaptions();

    options.reply.insert(step, reply);
    startPhone(options);
    loadAndWait();
    QCOMPARE(told_.size(), 1);
    QVERIFY(told_.front().startsWith("Loading from the phone failed: "));
    window_->ReloadData();
    QCOMPARE(folderCaptions(), before);
}

void TestWindowTransfers::cancelButtonStopsTheLoad() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(24).document(30);
    startPhone(options);
    loadAndWait();
    const QStringList before = folderCaptions();

    options.document = PhoneGenerator(25).document(3000); // many chunks
    startPhone(options);
    QSignalSpy progress(&window_->transferFlow(), &TransferFlow::progress);
    trigger("LoadBtn");
    QVERIFY(progress.wait(10000));
    window_->transferStatus()->cancelButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->transferFlow().isBusy(), 20000);
    QCOMPARE(told_.size(), 1);
    QVERIFY(told_.front().startsWith("Loading from the phone failed: "));
    window_->ReloadData();
    QCOMPARE(folderCaptions(), before);
}

// "Connect by USB" closes the store before adb runs (a load opens it
// again), drops the old connection and tells that no phone is ready.
void TestWindowTransfers::usbConnectClosesTheStoreFirst() {
    Paths paths = InitAppPaths();
    paths.adbExePath = QStringLiteral("/bin/true"); // an adb that lists no device
    makeWindow(paths);
    startPhone({});
    OpenWorkingDatabase(window_->store(), paths.dbFilePath);
    QVERIFY(window_->store().isOpen());
    trigger("CheckDevices1");
    QVERIFY(!window_->store().isOpen());
    QVERIFY(!window_->phoneClient().isConnected());
    QCOMPARE(told_, QStringList{LinkText::tr(MSG_USB_NOT_READY)});
    // Messages on view stay there: the store is opened again afterwards.
    OpenWorkingDatabase(window_->store(), paths.dbFilePath);
    PrepareTables(window_->store().connection());
    window_->store().connection().exec(
        QStringLiteral("insert into SmsTable (ModifyTag, body, typeTag) values (0, 'kept', 1)"));
    window_->ReloadData();
    window_->ShowGuidePage(false);
    trigger("CheckDevices1");
    QVERIFY(window_->store().isOpen());
    QCOMPARE(window_->mainQueryModel()->rowCount(), 1);
    QCOMPARE(window_->StatusText(), QStringLiteral("Not connected to the phone."));
}

// With the distribution's adb and no phone, "Connect by USB" says "not
// connected" and nothing else happens.
void TestWindowTransfers::distributionAdbWithoutAPhoneSaysNotConnected() {
    if (!QFileInfo("/usr/bin/adb").isExecutable())
        QSKIP("no adb installed from the distribution");
    Paths paths = InitAppPaths();
    paths.adbExePath = "/usr/bin/adb";
    makeWindow(paths);
    trigger("CheckDevices1");
    ReleaseAdbPort(paths); // the server adb started
    if (!told_.isEmpty() && told_.front().contains("found. Its messages"))
        QSKIP("a phone is attached to this computer");
    QCOMPARE(told_, QStringList{DeviceCheckText({})});
    QVERIFY(!window_->phoneClient().isConnected());
    QVERIFY(!window_->connectionCommands().usbSession().direct);
    QVERIFY(!window_->transferFlow().isBusy());
}

void TestWindowTransfers::makeDirectWindow(const AdbSimFolder& adb) {
    QFile::remove(adb.paths.apkPath);
    Paths paths = InitAppPaths();
    paths.adbExePath = adb.paths.adbExePath;
    paths.apkPath = adb.paths.apkPath;
    makeWindow(paths);
}

// The status bar names the phone that Connect by USB settled on, and drops
// it once adb no longer lists it; Sync then waits for a phone.
void TestWindowTransfers::phoneReadDirectlyIsShownUntilUnplugged() {
    AdbSimFolder adb;
    makeDirectWindow(adb);
    adb.set("ADB_SIM_TRACK", "ready,none");
    adb.set("ADB_SIM_TRACK_MS", "1500");
    trigger("CheckDevices1");
    auto* label = window_->findChild<QLabel*>(QStringLiteral("PhoneLabel"));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Phone: SimPhone 1, USB"));
    QTRY_VERIFY_WITH_TIMEOUT(!label->isVisible(), 10000);
    QVERIFY(!window_->action("SynctoPhone1")->isEnabled());
}

// A phone without the companion app: connected in direct mode, loaded over
// adb, a sync refused, a denial and a cancel told with the messages kept.
void TestWindowTransfers::directUsbLoadSyncDenialAndCancel() {
    AdbSimFolder adb;
    makeDirectWindow(adb);
    adb.set("ADB_SIM_SMS", "300");
    trigger("CheckDevices1");
    QCOMPARE(told_, QStringList{DirectModeText("SIM0123456789")});
    QCOMPARE(window_->StatusText(),
             QStringLiteral("Connected to the phone by USB; its messages are read directly."));

    QSignalSpy progress(&window_->transferFlow(), &TransferFlow::progress);
    loadAndWait();
    QCOMPARE(told_.size(), 1);
    QVERIFY(!window_->GuideShown());
    QCOMPARE(progress.last().at(0).toInt(), 100);
    const QStringList loaded = folderCaptions();
    QVERIFY2(loaded.join(' ').contains(QRegularExpression("[1-9]\\d*\\)")),
             qPrintable(loaded.join(' ')));

    told_.clear();
    syncQuestions_ = 0;
    trigger("SynctoPhone1");
    QCOMPARE(told_, QStringList{DirectSyncText()});
    QCOMPARE(syncQuestions_, 0); // refused before asking what it cannot do
    QVERIFY(!window_->transferFlow().isBusy());

    told_.clear();
    adb.set("ADB_SIM_CONTENT", "denied");
    loadAndWait();
    QCOMPARE(told_.size(), 1);
    QVERIFY2(told_.front().contains("Permission Denial"), qPrintable(told_.front()));
    window_->ReloadData();
    QCOMPARE(folderCaptions(), loaded);

    told_.clear();
    adb.set("ADB_SIM_CONTENT", "ok");
    adb.set("ADB_SIM_SMS", "5000");
    adb.set("ADB_SIM_PAUSE_MS", "20");
    trigger("LoadBtn");
    QTRY_VERIFY_WITH_TIMEOUT(window_->transferStatus()->progressBar()->value() > 0, 20000);
    window_->transferStatus()->cancelButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->transferFlow().isBusy(), 20000);
    QCOMPARE(told_.size(), 1);
    QVERIFY2(told_.front().contains("cancelled"), qPrintable(told_.front()));
    window_->ReloadData();
    QCOMPARE(folderCaptions(), loaded);
}

QTEST_MAIN(TestWindowTransfers)
#include "TestWindowTransfers.moc"
