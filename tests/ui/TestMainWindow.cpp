#include "BrowserFixture.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "app/WebConfig.h"
#include "store/MessageFilter.h"
#include "store/MessageRowReader.h"
#include "store/StoreError.h"
#include "ui/MainQueryModel.h"
#include "ui/MainTree.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

using namespace trv;
using namespace browsertest;

// The answers the window's questions get, and what it asked.
struct Answers {
    bool confirmDelete = true;
    int confirmations = 0;
    QString saveName, openName;
    int fileDialogs = 0;
    std::function<int(TAddSmsFrm&)> editor;
    int editors = 0;
    QList<QUrl> opened;
};

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startsWithTheGuideOverAFixedWindow();
    void menuCaptions();
    void treeShowsCountsAfterReload();
    void treeClickFiltersTheList();
    void clickRightOfACaptionSelectsWithoutFocus();
    void keywordAndEnterQueryTheFocusedNode();
    void gridLabelsTintsAndDetail();
    void dateCellEditIsWritten();
    void editorOkAndCancel_data();
    void editorOkAndCancel();
    void deleteLowersTheCountsOfTheFocusedKind_data();
    void deleteLowersTheCountsOfTheFocusedKind();
    void deleteAnsweredCancelChangesNothing();
    void deletingTheLastRowEmptiesTheDetail();
    void backupForcesTheExtensionAndReplaces();
    void backupWithTheStoreClosedAsksNothing();
    void restore_data();
    void restore();
    void helpItemsOpenConfiguredOrProductPage();
    void exceptionInAHandlerIsDropped();

private:
    UiPrompts prompts();
    void openSeededStore();
    QTreeWidgetItem* folder(int index) { return window_->mainTree()->FoldersNode()->child(index); }
    QTreeWidgetItem* contactOfThread(const QString& threadId);
    void clickCaption(QTreeWidgetItem* item);
    QString detail() const { return window_->detailView()->toPlainText(); }
    MainQueryModel* model() const { return window_->mainQueryModel(); }
    int rows() const { return model()->rowCount(); }
    MessageRow storedRow(qint64 recId);
    // As the menu does: through the event loop, where the window's
    // exception handler sits.
    void trigger(const char* action) {
        QMetaObject::invokeMethod(window_->action(action), &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TempHome> home_;
    Answers answers_;
    std::unique_ptr<TMainFrm> window_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

UiPrompts TestMainWindow::prompts() {
    UiPrompts p;
    p.confirmDelete = [this](QWidget*) {
        ++answers_.confirmations;
        return answers_.confirmDelete;
    };
    p.backupSaveName = [this](QWidget*, const QString&) {
        ++answers_.fileDialogs;
        return answers_.saveName;
    };
    p.backupOpenName = [this](QWidget*, const QString&) {
        ++answers_.fileDialogs;
        return answers_.openName;
    };
    p.runDialog = [this](QDialog& dialog) {
        ++answers_.editors;
        return answers_.editor ? answers_.editor(static_cast<TAddSmsFrm&>(dialog))
                               : int(QDialog::Rejected);
    };
    p.openUrl = [this](const QUrl& url) { answers_.opened << url; };
    p.inform = [](QWidget*, const QString&, const QString&) {};
    return p;
}

void TestMainWindow::init() {
    home_ = std::make_unique<TempHome>();
    answers_ = Answers();
    ClearWebUrls();
    // Nothing may reach the real network: the configuration points at a
    // closed port on loopback.
    OpenSettings()->setValue(QLatin1String(WEB_CONFIG_URL_KEY),
                             QStringLiteral("http://127.0.0.1:9/none.json"));
    window_ = std::make_unique<TMainFrm>(InitAppPaths(), nullptr, prompts());
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestMainWindow::cleanup() {
    tester_.reset();
    window_.reset();
    home_.reset();
}

void TestMainWindow::openSeededStore() {
    MakeStore(window_->MainAdoConnect(), window_->paths().dbFilePath);
    window_->ReloadData();
    window_->ShowGuidePage(false);
}

QTreeWidgetItem* TestMainWindow::contactOfThread(const QString& threadId) {
    QTreeWidgetItem* contacts = window_->mainTree()->ContactsNode();
    for (int i = 0; i < contacts->childCount(); ++i)
        if (MainTree::NodeData(contacts->child(i))->key == threadId)
            return contacts->child(i);
    return nullptr;
}

void TestMainWindow::clickCaption(QTreeWidgetItem* item) {
    MainTree* tree = window_->mainTree();
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(tree->CaptionRight(item) - 8, rect.center().y()));
}

MessageRow TestMainWindow::storedRow(qint64 recId) {
    MessageRowReader reader(window_->MainAdoConnect().connection(), {recId});
    MessageRow row;
    return reader.next(row) ? row : MessageRow();
}

void TestMainWindow::startsWithTheGuideOverAFixedWindow() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Norvane Textrove"));
    QVERIFY(window_->GuideShown());
    QCOMPARE(window_->guideBrowser()->source(), QUrl(QStringLiteral("qrc:/guide/guide.html")));
    QVERIFY(window_->guideBrowser()->toPlainText().contains(QStringLiteral("USB")));
    QVERIFY(window_->guideBrowser()->toPlainText().contains(QStringLiteral("Wi-Fi")));
    // The guide covers the tree and the list.
    const QWidget* web = window_->findChild<QWidget*>(QStringLiteral("WebPan"));
    QCOMPARE(web->geometry(), QRect(0, 0, 896, 558));
    QCOMPARE(window_->childAt(window_->centralWidget()->mapTo(window_.get(), QPoint(100, 100))),
             window_->guideBrowser()->viewport());
    QCOMPARE(window_->PanelMode(), 1);
    window_->ShowPanel(1);
    QCOMPARE(window_->PanelMode(), 1);
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window_->centralWidget()->size(), QSize(896, 559));
    QCOMPARE(window_->mainDbGrid()->geometry(), QRect(0, 214, 636, 309));
    // Query, Print, Export and Delete are under the guide.
    window_->ShowGuidePage(false);
    QVERIFY(!window_->GuideShown());
    QCOMPARE(window_->guideBrowser()->source(), QUrl(QStringLiteral("about:")));
}

void TestMainWindow::menuCaptions() {
    QStringList titles;
    for (QAction* menu : window_->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{"&Connect", "Transfer && Restore", "&Help"}));
    const QMenu* transfer = window_->findChild<QMenu*>(QStringLiteral("T1"));
    QStringList items;
    for (QAction* item : transfer->actions())
        items << item->text();
    QCOMPARE(items, (QStringList{"&Load From Phone", "&Import Messages…", "Load From Backup",
                                 "Backup", "&Sync to Phone"}));
    for (const char* name : {"C1", "CheckDevices1", "LoadBtn", "SynctoPhone1", "LoadFromBackup1",
                             "Backup1", "H1", "Howtouse1", "FAQ1", "About1"})
        QVERIFY2(window_->action(name)->isEnabled(), name);
}

void TestMainWindow::treeShowsCountsAfterReload() {
    MainTree* tree = window_->mainTree();
    QCOMPARE(tree->MainTreeGetText(folder(0)), QStringLiteral("Inbox"));
    QCOMPARE(tree->ContactsNode()->childCount(), 0);
    openSeededStore();
    QCOMPARE(tree->MainTreeGetText(tree->SmsRootNode()), QStringLiteral("Sms"));
    QCOMPARE(tree->MainTreeGetText(folder(0)), QStringLiteral("Inbox(2)"));
    QCOMPARE(tree->MainTreeGetText(folder(2)), QStringLiteral("Drafts"));
    QCOMPARE(tree->MainTreeGetText(folder(5)), QStringLiteral("Queued(1)"));
    QCOMPARE(tree->ContactsNode()->childCount(), 4);
    QCOMPARE(tree->MainTreeGetText(contactOfThread(QStringLiteral("1"))),
             QStringLiteral("+4999(2)"));
    QCOMPARE(tree->FolderNodeList().size(), size_t(6));
    // Pictures follow the focus.
    tree->setCurrentItem(folder(1));
    QCOMPARE(tree->MainTreeGetImageIndex(folder(1)), 3);
    QCOMPARE(tree->MainTreeGetImageIndex(folder(0)), 2);
    // A reload rebuilds rather than adds.
    window_->ReloadData();
    QCOMPARE(tree->ContactsNode()->childCount(), 4);
}

void TestMainWindow::treeClickFiltersTheList() {
    openSeededStore();
    QCOMPARE(rows(), 0); // closed until the first selection
    clickCaption(folder(0));
    QCOMPARE(window_->mainTree()->FocusedNode(), folder(0));
    QCOMPARE(rows(), 2);
    QCOMPARE(window_->CurrentRow(), 0);
    QCOMPARE(detail(), QStringLiteral(" Number:+4911\n      Date:2013-07-10 07:06:40\n"
                                      " Content:Hello World"));
    clickCaption(window_->mainTree()->SmsRootNode());
    QCOMPARE(rows(), 6);
    clickCaption(contactOfThread(QStringLiteral("4")));
    QCOMPARE(rows(), 2);
}

void TestMainWindow::clickRightOfACaptionSelectsWithoutFocus() {
    openSeededStore();
    MainTree* tree = window_->mainTree();
    clickCaption(folder(0));
    QTreeWidgetItem* contact = contactOfThread(QStringLiteral("1"));
    tree->scrollToItem(contact);
    const QRect rect = tree->visualItemRect(contact);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(tree->CaptionRight(contact) + 10, rect.center().y()));
    QCOMPARE(tree->SelectedNode(), contact);
    QCOMPARE(tree->FocusedNode(), folder(0));
    QCOMPARE(rows(), 2);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 2}));
    // Query still uses the focused node.
    QTest::mouseClick(window_->button("QueryBtn"), Qt::LeftButton);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 3}));
}

void TestMainWindow::keywordAndEnterQueryTheFocusedNode() {
    openSeededStore();
    // No focused node: the keyword searches everything.
    QTest::keyClicks(window_->keywordEdit(), QStringLiteral("HELLO"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1}));
    QCOMPARE(window_->keywordEdit()->text(), QStringLiteral("HELLO"));
    clickCaption(folder(0));
    window_->keywordEdit()->setText(QStringLiteral("привет"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Enter);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{3}));
    // An empty keyword re-applies the focused node.
    window_->keywordEdit()->clear();
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(rows(), 2);
    // A search without result leaves the detail as it was.
    const QString before = detail();
    window_->keywordEdit()->setText(QStringLiteral("nowhere at all"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(rows(), 0);
    QCOMPARE(detail(), before);
}

void TestMainWindow::gridLabelsTintsAndDetail() {
    openSeededStore();
    window_->ApplyFilter(nullptr, {});
    const QColor tint(236, 233, 216);
    QHash<qint64, int> rowOf;
    for (int r = 0; r < rows(); ++r)
        rowOf[model()->list().recId(r)] = r;
    auto cell = [&](qint64 id, int column, int role) {
        return model()->data(model()->index(rowOf[id], column), role);
    };
    QCOMPARE(cell(1, MainQueryModel::StatusColumn, Qt::DisplayRole).toString(), "From");
    QCOMPARE(cell(2, MainQueryModel::StatusColumn, Qt::DisplayRole).toString(), "To");
    QCOMPARE(cell(4, MainQueryModel::StatusColumn, Qt::DisplayRole).toString(), "Queued");
    QCOMPARE(cell(5, MainQueryModel::StatusColumn, Qt::DisplayRole).toString(), QString());
    QCOMPARE(cell(6, MainQueryModel::StatusColumn, Qt::DisplayRole).toString(), QString());
    QVERIFY(!cell(1, MainQueryModel::NumberColumn, Qt::BackgroundRole).isValid());
    QCOMPARE(cell(5, MainQueryModel::ContentColumn, Qt::BackgroundRole).value<QColor>(), tint);
    QCOMPARE(cell(2, MainQueryModel::DateColumn, Qt::BackgroundRole).value<QColor>(), tint);
    QCOMPARE(cell(3, MainQueryModel::ContentColumn, Qt::DisplayRole).toString(),
             QStringLiteral("ПРИВЕТ как дела"));
    QCOMPARE(model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Date");
    QCOMPARE(window_->mainDbGrid()->columnWidth(2), 348);
    // The selected cell is blue with white text whatever the row.
    const QPalette grid = window_->mainDbGrid()->palette();
    QCOMPARE(grid.color(QPalette::Inactive, QPalette::Highlight), QColor(48, 107, 197));
    QCOMPARE(grid.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    // A click on a cell of another row shows that message.
    QTableView* view = window_->mainDbGrid();
    const QRect cellRect = view->visualRect(model()->index(rowOf[4], 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
    QVERIFY(detail().endsWith(QStringLiteral("Content:Γειά σου ΚΌΣΜΕ")));
}

void TestMainWindow::dateCellEditIsWritten() {
    openSeededStore();
    window_->ApplyFilter(nullptr, {});
    const QModelIndex date = model()->index(0, MainQueryModel::DateColumn);
    QVERIFY(model()->flags(date) & Qt::ItemIsEditable);
    QVERIFY(
        !(model()->flags(model()->index(0, MainQueryModel::ContentColumn)) & Qt::ItemIsEditable));
    QVERIFY(model()->setData(date, QStringLiteral("2021-02-03 04:05:06"), Qt::EditRole));
    QCOMPARE(storedRow(model()->list().recId(0)).dateStr, QStringLiteral("2021-02-03 04:05:06"));
}

void TestMainWindow::editorOkAndCancel_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("OK saves the body with its line breaks")
        << int(QDialog::Accepted) << "first\nsecond"
        << "first\nsecond";
    QTest::newRow("OK without a change writes the same body")
        << int(QDialog::Accepted) << QString() << "Hello World";
    QTest::newRow("Cancel keeps the body") << int(QDialog::Rejected) << "changed"
                                           << "Hello World";
}

void TestMainWindow::editorOkAndCancel() {
    QFETCH(int, result);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    openSeededStore();
    // With the list closed nothing opens.
    QTest::mouseDClick(window_->mainDbGrid()->viewport(), Qt::LeftButton);
    QCOMPARE(answers_.editors, 0);
    clickCaption(folder(0));
    answers_.editor = [&](TAddSmsFrm& editor) {
        if (!typed.isNull())
            editor.setBody(typed);
        return result;
    };
    const QRect cell = window_->mainDbGrid()->visualRect(model()->index(0, 2));
    QTest::mouseDClick(window_->mainDbGrid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(answers_.editors, 1);
    const MessageRow row = storedRow(1);
    QCOMPARE(row.body, stored);
    QCOMPARE(row.modifyTag, 0);
    QCOMPARE(row.address, QStringLiteral("+4911"));
}

void TestMainWindow::deleteLowersTheCountsOfTheFocusedKind_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("inbox");
    QTest::addColumn<int>("thread1");
    QTest::newRow("root focused lowers nothing") << "root" << 2 << 2;
    QTest::newRow("a folder focused lowers it and the contact") << "inbox" << 1 << 1;
    QTest::newRow("a contact focused lowers it and the folder") << "contact" << 1 << 1;
    QTest::newRow("Folders focused lowers folder and contact") << "folders" << 1 << 1;
}

void TestMainWindow::deleteLowersTheCountsOfTheFocusedKind() {
    QFETCH(QString, focus);
    QFETCH(int, inbox);
    QFETCH(int, thread1);
    openSeededStore();
    MainTree* tree = window_->mainTree();
    QTreeWidgetItem* contact = contactOfThread(QStringLiteral("1"));
    QTreeWidgetItem* target = focus == "root"      ? tree->SmsRootNode()
                              : focus == "inbox"   ? folder(0)
                              : focus == "folders" ? tree->FoldersNode()
                                                   : contact;
    clickCaption(target);
    window_->keywordEdit()->setText(QStringLiteral("hello"));
    QTest::mouseClick(window_->button("QueryBtn"), Qt::LeftButton);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1}));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(answers_.confirmations, 1);
    QCOMPARE(rows(), 0);
    QCOMPARE(storedRow(1).recId, 0);
    QCOMPARE(MainTree::NodeData(folder(0))->count, inbox);
    QCOMPARE(MainTree::NodeData(contact)->count, thread1);
    QCOMPARE(MainTree::NodeData(tree->SmsRootNode())->count, 0);
    QCOMPARE(MainTree::NodeData(folder(1))->count, 1);
}

void TestMainWindow::deleteAnsweredCancelChangesNothing() {
    openSeededStore();
    // With the list closed Delete asks nothing.
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(answers_.confirmations, 0);
    clickCaption(folder(0));
    answers_.confirmDelete = false;
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(answers_.confirmations, 1);
    QCOMPARE(rows(), 2);
    QCOMPARE(MainTree::NodeData(folder(0))->count, 2);
    // A list without rows: asked, but nothing deleted and no count changes.
    answers_.confirmDelete = true;
    window_->keywordEdit()->setText(QStringLiteral("nowhere at all"));
    QTest::mouseClick(window_->button("QueryBtn"), Qt::LeftButton);
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(MainTree::NodeData(folder(0))->count, 2);
    window_->ApplyFilter(nullptr, {});
    QCOMPARE(rows(), 6);
}

void TestMainWindow::deletingTheLastRowEmptiesTheDetail() {
    openSeededStore();
    clickCaption(folder(0));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(rows(), 1);
    QVERIFY(detail().endsWith(QStringLiteral("Content:ПРИВЕТ как дела")));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(rows(), 0);
    QCOMPARE(detail(), QStringLiteral(" Number:\n      Date:\n Content:"));
    QCOMPARE(MainTree::NodeData(folder(0))->count, 0);
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(MainTree::NodeData(folder(0))->count, 0);
}

void TestMainWindow::backupForcesTheExtensionAndReplaces() {
    openSeededStore();
    answers_.saveName = home_->file(QStringLiteral("copy.mdb"));
    trigger("Backup1");
    const QString backup = home_->file(QStringLiteral("copy.VantelBackDb"));
    QVERIFY(QFileInfo::exists(backup));
    QVERIFY(!QFileInfo::exists(answers_.saveName));
    // Without an extension it is appended; an existing file is replaced.
    answers_.saveName = home_->file(QStringLiteral("copy"));
    window_->MainAdoConnect().connection().exec(QStringLiteral("delete from SmsTable"));
    trigger("Backup1");
    Store check(nullptr, kKey);
    check.open(backup);
    QVERIFY(ApplyFilter(check.connection(), MessageScope::all()).empty());
}

void TestMainWindow::backupWithTheStoreClosedAsksNothing() {
    trigger("Backup1");
    QCOMPARE(answers_.fileDialogs, 0);
}

void TestMainWindow::restore_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("guide");
    QTest::newRow("a good backup is counted and the guide goes") << "good" << true << false;
    QTest::newRow("another password leaves the store closed and the guide")
        << "otherPassword" << false << true;
    QTest::newRow("a missing name closes the store and hides the guide")
        << "missing" << false << false;
}

void TestMainWindow::restore() {
    QFETCH(QString, kind);
    QFETCH(bool, open);
    QFETCH(bool, guide);
    const QString path = home_->file(QStringLiteral("saved.VantelBackDb"));
    if (kind != "missing") {
        Store other(nullptr, kind == "good" ? kKey : QByteArray("another password"));
        MakeStore(other, path);
    }
    answers_.openName = path;
    trigger("LoadFromBackup1");
    QCOMPARE(window_->MainAdoConnect().isOpen(), open);
    QCOMPARE(window_->GuideShown(), guide);
    QCOMPARE(window_->mainTree()->MainTreeGetText(folder(0)),
             open ? QStringLiteral("Inbox(2)") : QStringLiteral("Inbox"));
    if (open) {
        // Backup still copies the working file, not the restored one.
        QVERIFY(!QFileInfo::exists(window_->paths().dbFilePath));
        answers_.saveName = home_->file(QStringLiteral("again"));
        trigger("Backup1");
        QVERIFY(!QFileInfo::exists(home_->file(QStringLiteral("again.VantelBackDb"))));
    }
}

void TestMainWindow::helpItemsOpenConfiguredOrProductPage() {
    const QUrl product(ProductPageUrl());
    for (const char* item : {"H1", "Howtouse1", "FAQ1", "About1"})
        trigger(item);
    QCOMPARE(answers_.opened, (QList<QUrl>{product, product, product, product}));
    answers_.opened.clear();
    ApplyWebConfig(R"({"helpURL":"https://help.example/","siteURL":"ftp://site.example/"})");
    for (const char* item : {"H1", "Howtouse1", "FAQ1", "About1"})
        trigger(item);
    QCOMPARE(answers_.opened,
             (QList<QUrl>{product, QUrl("https://help.example/"), product, product}));
}

void TestMainWindow::exceptionInAHandlerIsDropped() {
    auto* app = TrvApplication::instance();
    QVERIFY(app->hasExceptionHandler());
    openSeededStore();
    clickCaption(folder(0));
    // The store refuses the edit: the command stops, nothing is shown and
    // the window goes on.
    window_->MainAdoConnect().connection().exec(QStringLiteral("drop table SmsTable"));
    answers_.editor = [](TAddSmsFrm& editor) {
        editor.setBody(QStringLiteral("x"));
        return int(QDialog::Accepted);
    };
    const QRect cell = window_->mainDbGrid()->visualRect(model()->index(0, 2));
    QTest::mouseDClick(window_->mainDbGrid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(answers_.editors, 1);
    QVERIFY(window_->isVisible());
}

int main(int argc, char** argv) {
    TrvApplication app(argc, argv);
    app.setDefaultReport([](QObject*, const std::exception& error) { QFAIL(error.what()); });
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestMainWindow.moc"
