#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "import/ImportFlow.h"
#include "store/Connection.h"
#include "ui/MainTree.h"
#include "ui/TMainFrm.h"
#include "ui/TransferStatus.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace trv;

namespace {
QString Fixture(const char* name) {
    return QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(name);
}
} // namespace

// "Transfer & Restore > Import Messages..." through the real window, offscreen.
class TestWindowImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void importShowsTheReportAndTheTree();
    void cancelKeepsNothing();

private:
    QStringList contactCaptions() const {
        QStringList captions;
        MainTree* tree = window_->mainTree();
        for (int i = 0; i < tree->ContactsNode()->childCount(); ++i)
            captions << tree->MainTreeGetText(tree->ContactsNode()->child(i));
        return captions;
    }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<TMainFrm> window_;
    QStringList told_;
    QStringList warned_;
    QStringList folders_; // the folders the file dialog opened in
    QString chosen_;
};

void TestWindowImport::init() {
    home_ = std::make_unique<TempHome>();
    told_.clear();
    warned_.clear();
    folders_.clear();
    UiPrompts prompts = UiPrompts::Standard();
    prompts.inform = [this](QWidget*, const QString&, const QString& text) { told_ << text; };
    prompts.warn = [this](QWidget*, const QString&, const QString& text) { warned_ << text; };
    prompts.importFileName = [this](QWidget*, const QStringList& filters, const QString& folder) {
        if (filters.size() < 3)
            return QString();
        folders_ << folder;
        return chosen_;
    };
    window_ = std::make_unique<TMainFrm>(InitAppPaths(), nullptr, prompts);
    window_->show();
}

void TestWindowImport::cleanup() {
    window_.reset();
    home_.reset();
}

void TestWindowImport::importShowsTheReportAndTheTree() {
    chosen_ = Fixture("smses-quirks.xml");
    window_->action("ImportBtn")->trigger();
    // One transfer at a time: while the import runs, no load or sync starts.
    QVERIFY(window_->importFlow().isBusy());
    for (const char* name : {"LoadBtn", "ImportBtn", "SynctoPhone1", "LoadFromBackup1"})
        QVERIFY2(!window_->action(name)->isEnabled(), name);
    QVERIFY(window_->transferStatus()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);

    QCOMPARE(told_.size(), 1);
    QVERIFY2(told_.front().startsWith("Imported 5 messages\n"), qPrintable(told_.front()));
    QVERIFY(!window_->transferStatus()->isVisible());
    QVERIFY(window_->action("ImportBtn")->isEnabled());
    QVERIFY(!window_->GuideShown());
    QVERIFY(QFileInfo::exists(window_->paths().dbFilePath));
    const QStringList contacts = contactCaptions();
    QVERIFY2(contacts.contains("Ann Example (15550100100)(2)"), qPrintable(contacts.join(", ")));
    QVERIFY(contacts.contains("Bo Sender (+15550300)(1)"));

    // The next dialog opens where the last backup was.
    chosen_ = Fixture("messages-quirks.ndjson");
    window_->action("ImportBtn")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);
    QCOMPARE(folders_.size(), 2);
    QCOMPARE(folders_.last(), QFileInfo(chosen_).absolutePath());
    QVERIFY2(told_.last().startsWith("Imported 3 messages\n"), qPrintable(told_.last()));
    // The import added to kept messages: Undo Last Load puts them back.
    QVERIFY2(window_->StatusText().contains("Undo Last Load"), qPrintable(window_->StatusText()));
    window_->action("UndoLoad1")->trigger();
    QVERIFY2(window_->StatusText().startsWith("Put back the 5 messages kept before the last load."),
             qPrintable(window_->StatusText()));
}

void TestWindowImport::cancelKeepsNothing() {
    chosen_ = Fixture("smses-quirks.xml");
    window_->action("ImportBtn")->trigger();
    window_->transferStatus()->cancelButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);
    QCOMPARE(warned_.size(), 1);
    QVERIFY2(warned_.front().contains("cancelled"), qPrintable(warned_.front()));
    QVERIFY(told_.isEmpty());
    QCOMPARE(window_->StatusText(),
             QStringLiteral("Nothing was imported; the messages kept here are unchanged."));
    QVERIFY(!QFileInfo::exists(window_->paths().dbFilePath));
}

QTEST_MAIN(TestWindowImport)
#include "TestWindowImport.moc"
