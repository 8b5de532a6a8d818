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
#include "store/TransferLock.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"
#include "transfer/AutoBackup.h"
#include "transfer/TransferFlow.h"
#include "ui/TMainFrm.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"
#include "ui/connect/ConnectionCommands.h"
#include "ui/connect/LinkMessenger.h"
#include "ui/transfer/SnapshotsDialog.h"
#include "ui/transfer/TransferStatus.h"

#include <QAction>
#include <QLabel>
#include <QLockFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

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
    void loadAsksWhenKeptMessagesAreNotOnThePhone_data();
    void loadAsksWhenKeptMessagesAreNotOnThePhone();
    void snapshotsListsAndRestoresTheChosenOne();
    void snapshotRestoreIsRefusedBesideATransfer();
    void autoBackupLoadsEachConnectionOnce_data();
    void autoBackupLoadsEachConnectionOnce();
    void autoBackupWaitsForAnotherTransfer();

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
    QStringList questions_; // the load's questions, as asked
    LoadChoice answer_ = LoadChoice::Add;
    std::function<int(QDialog&)> runDialog_;
    int restoreQuestions_ = 0;
    QStringList notices_; // the automatic backup's notifications
};

void TestWindowTransfers::init() {
    home_ = std::make_unique<TempHome>();
    KeepWindowOffTheNetwork();
    told_.clear();
    questions_.clear();
    notices_.clear();
    answer_ = LoadChoice::Add;
    runDialog_ = [](QDialog& dialog) { return dialog.exec(); };
    restoreQuestions_ = 0;
    makeWindow(InitAppPaths());
}

void TestWindowTransfers::makeWindow(const Paths& paths) {
    window_.reset();
    UiPrompts prompts = UiPrompts::Standard();
    prompts.inform = [this](QWidget*, const QString&, const QString& text) { told_ << text; };
    prompts.warn = prompts.inform;
    prompts.confirmSync = [this](QWidget*, qint64, qint64) {
        ++syncQuestions_;
        return true;
    };
    prompts.chooseLoad = [this](QWidget*, const LoadReport& report) {
        questions_ << report.question();
        return answer_;
    };
    prompts.runDialog = [this](QDialog& dialog) { return runDialog_(dialog); };
    prompts.confirmSnapshotRestore = [this](QWidget*, const QDateTime&, qint64) {
        ++restoreQuestions_;
        return true;
    };
    prompts.notify = [this](const QString& text) { notices_ << text; };
    window_ = std::make_unique<TMainFrm>(paths, nullptr, prompts);
    window_->show();
    window_->phoneClient().setReadTimeout(1000);
}

void TestWindowTransfers::cleanup() {
    window_.reset();
    qunsetenv("ADB_SIM_TRACK");
    qunsetenv("ADB_SIM_TRACK_MS");
    phone_.reset();
    home_.reset();
}

void TestWindowTransfers::startPhone(PhoneSimOptions options) {
    options.port = 0;
    phone_ = std::make_unique<PhoneSim>(options);
    QVERIFY(phone_->start());
    window_->phoneClient().connectTo(QStringLiteral("127.0.0.1"), phone_->port());
}

// Waits with the event loop running, for at most 20 seconds. A load that ends or is refused at
// once returns straight away, so callers must check the outcome themselves.
void TestWindowTransfers::loadAndWait() {
    trigger("LoadBtn");
    QTRY_VERIFY_WITH_TIMEOUT(!window_->transferFlow().isBusy(), 20000);
}

// Takes the texts the tree displays, such as "Inbox(12)", so comparing two lists compares folder
// names and message counts together.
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
    // The report, like an import's: the phone's count, then what became of them.
    QCOMPARE(told_.size(), 1);
    const QStringList report = told_.front().split('\n');
    QCOMPARE(report.mid(0, 4),
             QStringList({"Loaded 60 messages from the phone.", "Added: 60", "Already stored: 0",
                          "Kept here, no longer on the phone: 0"}));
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
    told_.clear();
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

    // Another phone's 45: added (the answer to the question), the 30 kept.
    options.document = PhoneGenerator(27).document(45);
    startPhone(options);
    loadAndWait();
    told_.clear();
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
    // The text the phone sends for that step in place of its normal answer.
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
    const int listed = window_->mainQueryModel()->rowCount();
    QVERIFY(listed > 0);

    told_.clear();
    options.reply.insert(step, reply);
    startPhone(options);
    loadAndWait();
    QCOMPARE(told_.size(), 1);
    QVERIFY(told_.front().startsWith("Loading from the phone failed: "));
    QCOMPARE(window_->StatusText(), LoadReport::nothingLoadedText());
    // The list shows the chosen node's messages again, unasked.
    QCOMPARE(window_->mainQueryModel()->rowCount(), listed);
    QCOMPARE(folderCaptions(), before);
}

void TestWindowTransfers::cancelButtonStopsTheLoad() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(24).document(30);
    startPhone(options);
    loadAndWait();
    told_.clear();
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

    told_.clear();
    QSignalSpy progress(&window_->transferFlow(), &TransferFlow::progress);
    loadAndWait();
    QCOMPARE(told_.size(), 1);
    QVERIFY2(told_.front().contains("Read over adb"), qPrintable(told_.front()));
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

// A second phone lacking the 30 messages kept here: the question comes once
// the download is done, with the figures of the Add, and each answer does
// what it says; the first load, which loses nothing, asks nothing.
void TestWindowTransfers::loadAsksWhenKeptMessagesAreNotOnThePhone_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("snapshots");
    QTest::addColumn<QString>("said");
    QTest::newRow("add") << int(LoadChoice::Add) << qint64(75) << 1
                         << "Loaded 75 messages from the phone.";
    QTest::newRow("replace") << int(LoadChoice::Replace) << qint64(45) << 1
                             << "Loaded 45 messages from the phone.";
    QTest::newRow("cancel") << int(LoadChoice::Cancel) << qint64(30) << 0
                            << "Nothing was loaded; the messages kept here are unchanged.";
}

void TestWindowTransfers::loadAsksWhenKeptMessagesAreNotOnThePhone() {
    QFETCH(int, given);
    const auto answer = LoadChoice(given);
    QFETCH(qint64, stored);
    QFETCH(int, snapshots);
    QFETCH(QString, said);
    PhoneSimOptions options;
    options.document = PhoneGenerator(31).document(30);
    startPhone(options);
    loadAndWait();
    QVERIFY(questions_.isEmpty());
    const int listed = window_->mainQueryModel()->rowCount();

    told_.clear();
    answer_ = answer;
    options.document = PhoneGenerator(32).document(45);
    startPhone(options);
    loadAndWait();
    QCOMPARE(questions_, QStringList{"The phone has 45 messages; 30 messages kept here are not "
                                     "on the phone."});
    QCOMPARE(window_->StatusText(), said);
    auto db = Connection::Open(window_->paths().dbFilePath, StorePassword());
    QCOMPARE(MessageCount(*db), stored);
    QCOMPARE(StoreSnapshots::Beside(window_->paths().dbFilePath).list().size(), snapshots);
    if (answer == LoadChoice::Cancel) {
        QVERIFY(told_.isEmpty()); // the user's own choice: no warning
        QCOMPARE(window_->mainQueryModel()->rowCount(), listed);
    } else {
        QCOMPARE(told_.size(), 1);
        QVERIFY2(told_.front().startsWith("Loaded 45 messages from the phone.\n"),
                 qPrintable(told_.front()));
        QCOMPARE(told_.front().contains("Replaced the 30 messages kept here"),
                 answer == LoadChoice::Replace);
    }
}

// Two loads keep one snapshot (the 30 before the second); restoring it puts
// them back after asking, the 75 becoming a snapshot in turn, and the tree
// follows.
void TestWindowTransfers::snapshotsListsAndRestoresTheChosenOne() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(33).document(30);
    startPhone(options);
    loadAndWait();
    const QStringList first = folderCaptions();
    options.document = PhoneGenerator(34).document(45);
    startPhone(options);
    loadAndWait();
    told_.clear();

    QStringList rows;
    runDialog_ = [&rows](QDialog& dialog) {
        auto& snapshots = dynamic_cast<SnapshotsDialog&>(dialog);
        for (int i = 0; i < snapshots.list()->topLevelItemCount(); ++i)
            rows << snapshots.list()->topLevelItem(i)->text(1) + " " +
                        snapshots.list()->topLevelItem(i)->text(2);
        if (snapshots.restoreButton()->isEnabled())
            return int(QDialog::Rejected); // nothing chosen yet: nothing to restore
        auto* limit = snapshots.findChild<QSpinBox*>();
        if (!limit || limit->value() != 2)
            return int(QDialog::Rejected); // the default of 2 GB is not shown
        limit->setValue(3);
        snapshots.choose(0);
        snapshots.restoreButton()->click();
        return snapshots.result();
    };
    trigger("Snapshots1");
    QCOMPARE(rows, QStringList{"30 load"});
    QCOMPARE(OpenSettings()->value(SNAPSHOT_MAX_BYTES_KEY).toLongLong(),
             qint64(3) * 1024 * 1024 * 1024);
    QCOMPARE(restoreQuestions_, 1);
    QVERIFY(told_.isEmpty());
    QCOMPARE(folderCaptions(), first);
    auto db = Connection::Open(window_->paths().dbFilePath, StorePassword());
    QCOMPARE(MessageCount(*db), 30);
    const QList<SnapshotEntry> kept = StoreSnapshots::Beside(window_->paths().dbFilePath).entries();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.front().messages, 75);
    QCOMPARE(kept.front().reason, SnapshotReason::Restore);
}

void TestWindowTransfers::snapshotRestoreIsRefusedBesideATransfer() {
    PhoneSimOptions options;
    options.document = PhoneGenerator(35).document(30);
    startPhone(options);
    loadAndWait();
    options.document = PhoneGenerator(36).document(20);
    startPhone(options);
    loadAndWait();
    told_.clear();

    // Another process's load holds the store.
    const auto lock = LockStoreForTransfer(window_->paths().dbFilePath);
    QVERIFY(lock);
    runDialog_ = [](QDialog& dialog) {
        auto& snapshots = dynamic_cast<SnapshotsDialog&>(dialog);
        snapshots.choose(0);
        return int(QDialog::Accepted);
    };
    trigger("Snapshots1");
    QCOMPARE(window_->StatusText(), QStringLiteral("Nothing was restored."));
    QCOMPARE(told_.size(), 1);
    auto db = Connection::Open(window_->paths().dbFilePath, StorePassword());
    QCOMPARE(MessageCount(*db), 50);
    QCOMPARE(StoreSnapshots::Beside(window_->paths().dbFilePath).list().size(), 1);
}

// The backup by itself, with the adb stand-in's scripted device states:
// each connection of the chosen phone loads once, only the first adds
// (and is told); a locked phone is told once before it is loaded.
void TestWindowTransfers::autoBackupLoadsEachConnectionOnce_data() {
    QTest::addColumn<QByteArray>("track");
    QTest::addColumn<QByteArray>("stepMs");
    QTest::addColumn<int>("loads");
    QTest::addColumn<QStringList>("notices"); // each a part of one, in order
    QTest::newRow("appears, goes, comes back")
        << QByteArray("none,ready,none,ready") << QByteArray("2500") << 2
        << QStringList{"Backed up SIM0123456789. Added: 20"};
    QTest::newRow("unauthorized first")
        << QByteArray("unauthorized,unauthorized,unauthorized,ready") << QByteArray("700") << 1
        << QStringList{"Phone SIM0123456789 is unauthorized", "Backed up SIM0123456789. Added: 20"};
    QTest::newRow("another phone is left alone")
        << QByteArray("several") << QByteArray("700") << 1
        << QStringList{"Backed up SIM0123456789. Added: 20"};
}

void TestWindowTransfers::autoBackupLoadsEachConnectionOnce() {
    QFETCH(QByteArray, track);
    QFETCH(QByteArray, stepMs);
    QFETCH(int, loads);
    QFETCH(QStringList, notices);
    AdbSimFolder adb;
    Paths paths = InitAppPaths();
    paths.adbExePath = adb.paths.adbExePath;
    adb.set("ADB_SIM_SMS", "20");
    adb.set("ADB_SIM_TRACK", track);
    adb.set("ADB_SIM_TRACK_MS", stepMs);
    const auto settings = OpenSettings();
    settings->setValue(AUTO_BACKUP_SERIAL_KEY, "SIM0123456789");
    settings->setValue(AUTO_BACKUP_ON_KEY, true);
    settings->sync();
    makeWindow(paths);
    QSignalSpy started(&window_->autoBackup(), &AutoBackup::started);
    QSignalSpy done(&window_->autoBackup().transferFlow(), &TransferFlow::loadDone);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), loads, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->autoBackup().transferFlow().isBusy(), 10000);
    QCOMPARE(started.size(), loads);
    QCOMPARE(started.front().at(0).toString(), QStringLiteral("SIM0123456789"));
    QCOMPARE(notices_.size(), notices.size());
    for (int i = 0; i < notices.size(); ++i)
        QVERIFY2(notices_[i].startsWith(notices[i]), qPrintable(notices_[i]));
    QVERIFY(told_.isEmpty()); // no dialogs
    QVERIFY(!window_->GuideShown());
    QVERIFY(window_->mainQueryModel()->rowCount() > 0);
    auto db = Connection::Open(paths.dbFilePath, StorePassword());
    QCOMPARE(MessageCount(*db), 20);
}

// Another process's transfer holds the store when the phone comes: it is
// told, nothing is written, and the window's own commands stay usable.
void TestWindowTransfers::autoBackupWaitsForAnotherTransfer() {
    AdbSimFolder adb;
    Paths paths = InitAppPaths();
    paths.adbExePath = adb.paths.adbExePath;
    adb.set("ADB_SIM_SMS", "20");
    adb.set("ADB_SIM_TRACK", "none,ready");
    adb.set("ADB_SIM_TRACK_MS", "700");
    const auto settings = OpenSettings();
    settings->setValue(AUTO_BACKUP_SERIAL_KEY, "SIM0123456789");
    settings->setValue(AUTO_BACKUP_ON_KEY, true);
    settings->sync();
    const auto lock = LockStoreForTransfer(paths.dbFilePath);
    QVERIFY(lock);
    makeWindow(paths);
    QTRY_COMPARE_WITH_TIMEOUT(notices_.size(), 1, 20000);
    QVERIFY2(notices_.front().startsWith("SIM0123456789 was not backed up."),
             qPrintable(notices_.front()));
    QVERIFY(!window_->autoBackup().transferFlow().isBusy());
    QVERIFY(window_->action("ImportBtn")->isEnabled());
    QVERIFY(window_->GuideShown());
}

QTEST_MAIN(TestWindowTransfers)
#include "TestWindowTransfers.moc"
