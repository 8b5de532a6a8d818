#include "BrowserFixture.h"
#include "CopyForAnyUser.h"
#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/LocaleDates.h"
#include "app/Settings.h"
#include "app/WebConfig.h"
#include "link/Client.h"
#include "store/MessageFilter.h"
#include "store/MessageRowReader.h"
#include "store/PhoneNumberKey.h"
#include "store/StoreError.h"
#include "store/StoreSnapshots.h"
#include "transfer/TransferFlow.h"
#include "ui/CommandState.h"
#include "ui/GuideBrowser.h"
#include "ui/GuideDialog.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <unistd.h>

using namespace trv;
using namespace browsertest;

// A file that cannot be opened gives the same empty result as an empty one, so comparing two reads
// also works for a path that never existed.
static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The answers the window's questions get, and what it asked.
struct Answers {
    bool confirmDelete = true;
    int confirmations = 0;
    bool confirmSync = false;
    QList<qint64> syncCounts;
    QList<qint64> syncMmsKept;
    QStringList warnings, informed;
    bool browserStarts = true;
    int guides = 0;
    QString saveName, openName;
    int fileDialogs = 0;
    QStringList folders;  // where the backup file dialogs opened
    QStringList replaced; // "kept>incoming" of each replace question
    bool confirmReplace = true;
    // Stands in for the user in the editor: it may change the text and returns the dialog's
    // result. When it is empty the editor is cancelled, though still counted.
    std::function<int(TAddSmsFrm&)> editor;
    int editors = 0;
    // Records each address handed to the browser, including those for which the browser is then
    // said not to start.
    QList<QUrl> opened;
};

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startsWithTheGuideWhenNothingIsKept();
    void startsWithTheKeptMessagesAndTheLastNode();
    void resizesAndRestoresItsLayout();
    void windowFitsTheScreenItOpensOn();
    void menusOfferEachCommandWithAnAccessKey();
    void shortcutsActWhereTheyBelong();
    void tabLeavesTheList();
    void darkPaletteIsFollowed();
    void treeShowsCountsAfterReload();
    void treeClickFiltersTheList();
    void onePersonIsOneNodeAcrossSpellings();
    void clickRightOfACaptionSelectsWithoutFocus();
    void keywordAndEnterQueryTheFocusedNode();
    void gridLabelsTintsAndDetail();
    void keyColumnsFitTheirTextAndContentTakesTheRest_data();
    void keyColumnsFitTheirTextAndContentTakesTheRest();
    void dateCellEditIsWritten();
    void editorOkAndCancel_data();
    void editorOkAndCancel();
    void deleteLowersTheCountsOfTheFocusedKind_data();
    void deleteLowersTheCountsOfTheFocusedKind();
    void deleteAnsweredCancelChangesNothing();
    void deletingTheLastRowEmptiesTheDetail();
    void deleteKeepsSelectionAndMarkerTogether_data();
    void deleteKeepsSelectionAndMarkerTogether();
    void undoAndRedoFollowEachChange_data();
    void undoAndRedoFollowEachChange();
    void backupForcesTheExtensionAndReplaces();
    void backupWithTheStoreClosedAsksNothing();
    void restore_data();
    void restore();
    void undoLastLoadPutsTheFormerMessagesBack();
    void loadFromBackupAsksBeforeReplacing_data();
    void loadFromBackupAsksBeforeReplacing();
    void backupDialogsOpenWhereTheLastBackupWas();
    void syncAsksWithTheCount();
    void questionsDefaultToCancel();
    void searchTellsTheCountAndWhere();
    void daysNarrowEveryList();
    void helpItemsOpenConfiguredOrProductPage();
    void howToUseFallsBackToTheBundledGuide();
    void exceptionInAHandlerIsShownAndLogged();
    void unreadableCountsAreTold();
    void windowNamesItsPackagedEntryAndIcon();
    void headerClicksSortAndComeBack();
    void readOnlyStoreIsShownAndOffersNoWrites();

private:
    UiPrompts prompts();
    // A window over the test's home, shown; dropWindow closes it unsaved.
    void newWindow();
    // The tester watches the window's model, so it has to go before the window does.
    void dropWindow() {
        tester_.reset();
        window_.reset();
    }
    void openSeededStore();
    // The working store of the test's home.
    static QString dbFile() { return InitAppPaths().dbFilePath; }
    // The tests rely on these positions: 0 is the Inbox, 2 is Drafts and 5 is Queued. Message 2 of
    // the seeded store, shown as "To", is counted under 1.
    QTreeWidgetItem* folder(int index) { return window_->mainTree()->FoldersNode()->child(index); }
    QTreeWidgetItem* contactOfThread(const QString& threadId);
    void clickCaption(QTreeWidgetItem* item);
    QString detail() const { return window_->detailView()->toPlainText(); }
    MainQueryModel* model() const { return window_->mainQueryModel(); }
    int rows() const { return model()->rowCount(); }
    MessageRow storedRow(qint64 recId);
    void clickHeader(int section);
    // As the menu does: through the event loop, where the window's
    // exception handler sits.
    void trigger(const char* action) {
        // The command is queued and then processed right here, so it has finished, with its
        // questions answered, by the time trigger returns.
        QMetaObject::invokeMethod(window_->action(action), &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }

    // Members are destroyed last to first, so the tester goes before the window and the window
    // before the home that holds its files.
    std::unique_ptr<TempHome> home_;
    Answers answers_;
    std::unique_ptr<TMainFrm> window_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

UiPrompts TestMainWindow::prompts() {
    UiPrompts p;
    p.confirmDelete = [this](QWidget*, int) {
        ++answers_.confirmations;
        return answers_.confirmDelete;
    };
    p.backupSaveName = [this](QWidget*, const QString&, const QString& folder) {
        ++answers_.fileDialogs;
        answers_.folders << folder;
        return answers_.saveName;
    };
    p.backupOpenName = [this](QWidget*, const QString&, const QString& folder) {
        ++answers_.fileDialogs;
        answers_.folders << folder;
        return answers_.openName;
    };
    p.confirmReplace = [this](QWidget*, qint64 kept, qint64 incoming) {
        answers_.replaced << QStringLiteral("%1>%2").arg(kept).arg(incoming);
        return answers_.confirmReplace;
    };
    p.confirmSync = [this](QWidget*, qint64 count, qint64 mmsKept) {
        answers_.syncCounts << count;
        answers_.syncMmsKept << mmsKept;
        return answers_.confirmSync;
    };
    p.runDialog = [this](QDialog& dialog) {
        if (qobject_cast<GuideDialog*>(&dialog)) {
            ++answers_.guides;
            return int(QDialog::Rejected);
        }
        ++answers_.editors;
        return answers_.editor ? answers_.editor(static_cast<TAddSmsFrm&>(dialog))
                               : int(QDialog::Rejected);
    };
    p.openUrl = [this](const QUrl& url) {
        answers_.opened << url;
        return answers_.browserStarts;
    };
    p.inform = [this](QWidget*, const QString&, const QString& text) { answers_.informed << text; };
    p.warn = [this](QWidget*, const QString&, const QString& text) { answers_.warnings << text; };
    return p;
}

void TestMainWindow::init() {
    // The home comes first, because the window's paths are worked out after it and have to lead
    // into it.
    home_ = std::make_unique<TempHome>();
    answers_ = Answers();
    // Web addresses outlive a test too, so what an earlier ApplyWebConfig set is dropped before
    // the new window can use it.
    ClearWebUrls();
    KeepWindowOffTheNetwork();
    // Settings live as long as the process: forget the last test's layout.
    OpenSettings()->remove(QStringLiteral("Window"));
    newWindow();
}

// Builds on whatever the home already holds, so a test that prepares a store or settings must do
// so before calling this. The model tester turns breaches of Qt's item model rules into test
// failures for as long as the window lives. Waiting for exposure matters because the geometry and
// clicks that follow need a window that is really on screen.
void TestMainWindow::newWindow() {
    window_ = std::make_unique<TMainFrm>(InitAppPaths(), nullptr, prompts());
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestMainWindow::cleanup() {
    // The window has its store open in a file of the home, so it goes first.
    dropWindow();
    home_.reset();
}

// Fills the window's own store with the fixture's six messages and refreshes the tree. The list
// stays closed until a node is chosen or ApplyFilter is called. Hiding the guide brings the tree
// and the list on screen, without which the later clicks would find nothing.
void TestMainWindow::openSeededStore() {
    MakeStore(window_->store(), window_->paths().dbFilePath);
    window_->ReloadData();
    window_->ShowGuidePage(false);
}

// Returns null when no contact has that thread. ReloadData rebuilds the contacts, so look the node
// up again after a reload instead of keeping the pointer.
QTreeWidgetItem* TestMainWindow::contactOfThread(const QString& threadId) {
    QTreeWidgetItem* contacts = window_->mainTree()->ContactsNode();
    for (int i = 0; i < contacts->childCount(); ++i)
        if (MainTree::NodeData(contacts->child(i))->key == threadId)
            return contacts->child(i);
    return nullptr;
}

// Aims 8 pixels left of the caption's right end, so that the text itself is hit: a click beside
// the caption selects the node without giving it the focus, which is a different case. Scrolling
// comes first because the rectangle is in viewport coordinates and a row out of view could not be
// clicked.
void TestMainWindow::clickCaption(QTreeWidgetItem* item) {
    MainTree* tree = window_->mainTree();
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(tree->CaptionRight(item) - 8, rect.center().y()));
}

// Reads the row from the database, past the model, so a test sees what was really written. A
// message that does not exist gives a default row, whose recId is 0.
MessageRow TestMainWindow::storedRow(qint64 recId) {
    MessageRowReader reader(window_->store().connection(), {recId});
    MessageRow row;
    return reader.next(row) ? row : MessageRow();
}

void TestMainWindow::startsWithTheGuideWhenNothingIsKept() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Norvane Textrove"));
    QVERIFY(window_->GuideShown());
    QCOMPARE(window_->guideBrowser()->source(), QUrl(QStringLiteral("qrc:/guide/guide.html")));
    QVERIFY(window_->guideBrowser()->toPlainText().contains(QStringLiteral("USB")));
    QVERIFY(window_->guideBrowser()->toPlainText().contains(QStringLiteral("Wi-Fi")));
    // The guide takes the place of the tree and the list.
    QVERIFY(window_->guideBrowser()->isVisible());
    QVERIFY(!window_->mainTree()->isVisible());
    QVERIFY(!window_->mainDbGrid()->isVisible());
    QCOMPARE(window_->PanelMode(), 1);
    // The guide already counts as mode 1, and asking for panel 1 again must leave it at that.
    window_->ShowPanel(1);
    QCOMPARE(window_->PanelMode(), 1);
    window_->ShowGuidePage(false);
    QVERIFY(!window_->GuideShown());
    QVERIFY(window_->mainDbGrid()->isVisible());
    // Leaving the guide also unloads its page.
    QCOMPARE(window_->guideBrowser()->source(), QUrl(QStringLiteral("about:")));
    // An existing but empty store also gets the guide.
    dropWindow();
    // The file gets its tables but no message, and is closed before the window opens it. That the
    // guide still shows proves it depends on kept messages, not on whether a store file exists.
    Store empty(nullptr, kKey);
    OpenWorkingDatabase(empty, dbFile());
    PrepareTables(empty.connection());
    empty.close();
    newWindow();
    QVERIFY(window_->GuideShown());
    QVERIFY(window_->store().isOpen());
}

void TestMainWindow::startsWithTheKeptMessagesAndTheLastNode() {
    // The first window is dropped so that the store can be written without it, and the inner block
    // closes the file before the second window reads it.
    dropWindow();
    {
        Store kept(nullptr, kKey);
        MakeStore(kept, dbFile());
    }
    newWindow();
    QVERIFY(!window_->GuideShown());
    QVERIFY(window_->mainDbGrid()->isVisible());
    QCOMPARE(window_->mainTree()->MainTreeGetText(folder(0)), QStringLiteral("Inbox(2)"));
    // No node saved: the Inbox is listed.
    QCOMPARE(window_->mainTree()->SelectedNode(), folder(0));
    QCOMPARE(rows(), 2);
    QVERIFY(detail().contains(QStringLiteral("Hello World")));
    QCOMPARE(window_->StatusText(), QStringLiteral("6 messages kept on this computer."));
    // The node chosen last is chosen again, a contact by its thread.
    clickCaption(contactOfThread(QStringLiteral("4")));
    // Closing is what saves the chosen node; dropping the window alone would lose it.
    window_->close();
    dropWindow();
    newWindow();
    QCOMPARE(window_->mainTree()->SelectedNode(), contactOfThread(QStringLiteral("4")));
    // Thread 4 holds messages 5 and 6, so the list was filled again as well, not just the node
    // marked.
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{5, 6}));
}

void TestMainWindow::resizesAndRestoresItsLayout() {
    window_->ShowGuidePage(false);
    QVERIFY(window_->windowFlags() & Qt::WindowMaximizeButtonHint ||
            !(window_->windowFlags() & Qt::CustomizeWindowHint));
    // The old fixed size is the default (as far as the screen has room),
    // the tree 252 wide.
    const QSize room = window_->screen()->availableGeometry().size() -
                       (window_->frameGeometry().size() - window_->size());
    QCOMPARE(window_->size(), QSize(896, 603).boundedTo(room));
    auto* splitter = window_->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
    auto* detailSplitter = window_->findChild<QSplitter*>(QStringLiteral("DetailSplitter"));
    QCOMPARE(splitter->sizes().front(), 252);
    // Larger: the list grows, the tree keeps its width.
    const int gridWidth = window_->mainDbGrid()->width();
    window_->resize(1200, 800);
    QTRY_VERIFY(window_->mainDbGrid()->width() > gridWidth + 250);
    QCOMPARE(splitter->sizes().front(), 252);
    // Smaller than a 1024 x 600 screen still works.
    window_->resize(700, 480);
    QTRY_COMPARE(window_->size(), QSize(700, 480));
    splitter->setSizes({300, 400});
    detailSplitter->setSizes({60, 300});
    const QList<int> mainSizes = splitter->sizes();
    const QList<int> detailSizes = detailSplitter->sizes();
    QCOMPARE(mainSizes.front(), 300);
    window_->mainDbGrid()->setColumnWidth(1, 222);
    window_->close();
    dropWindow();
    newWindow();
    QCOMPARE(window_->size(), QSize(700, 480));
    splitter = window_->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
    QCOMPARE(splitter->sizes(), mainSizes);
    QCOMPARE(window_->findChild<QSplitter*>(QStringLiteral("DetailSplitter"))->sizes(),
             detailSizes);
    QCOMPARE(window_->mainDbGrid()->columnWidth(1), 222);
}

// The offscreen screen is smaller than the default size; a frame kept from a
// larger screen, far off this one, comes back whole.
void TestMainWindow::windowFitsTheScreenItOpensOn() {
    const QRect room = window_->screen()->availableGeometry();
    const auto fits = [&] {
        return QStringLiteral("%1,%2 %3x%4 in %5x%6")
            .arg(window_->frameGeometry().x())
            .arg(window_->frameGeometry().y())
            .arg(window_->frameGeometry().width())
            .arg(window_->frameGeometry().height())
            .arg(room.width())
            .arg(room.height());
    };
    QVERIFY2(room.contains(window_->frameGeometry()), qPrintable(fits()));
    window_->setGeometry(room.right() + 2000, room.bottom() + 1000, room.width() * 2,
                         room.height() * 2);
    window_->close(); // keeps the frame
    dropWindow();
    newWindow();
    QVERIFY2(room.contains(window_->frameGeometry()), qPrintable(fits()));
    QVERIFY(window_->statusBar()->isVisible());
}

void TestMainWindow::menusOfferEachCommandWithAnAccessKey() {
    // Each command is offered in the menu of its subject, in this order, and
    // the list's and the contacts' own commands in their context menus too.
    const QList<std::pair<const char*, QStringList>> menus{
        {"MenuFile", {"C1", "CheckDevices1", "Quit1"}},
        {"T1",
         {"LoadBtn", "ImportBtn", "ImportContacts1", "LoadFromBackup1", "Backup1", "SynctoPhone1",
          "UndoLoad1", "Snapshots1", "AutoBackup1", "StorePassword1"}},
        {"MenuEdit", {"Undo1", "Redo1"}},
        {"MenuMessages", {"Find1", "Edit1", "Delete1", "Print1", "Export1", "ExportConversation1"}},
        {"MenuHelp", {"HelpTopics1", "H1", "Howtouse1", "FAQ1", "About1"}}};
    const auto named = [](const QList<QAction*>& actions) {
        QStringList names;
        for (QAction* item : actions)
            if (!item->isSeparator())
                names << item->objectName();
        return names;
    };
    QStringList bar;
    for (QAction* menu : window_->menuBar()->actions())
        bar << menu->menu()->objectName();
    QStringList expected;
    for (const auto& [menu, items] : menus) {
        expected << QLatin1String(menu);
        QCOMPARE(named(window_->findChild<QMenu*>(QLatin1String(menu))->actions()), items);
    }
    QCOMPARE(bar, expected);
    QCOMPARE(named(window_->mainDbGrid()->actions()),
             (QStringList{"Edit1", "Delete1", "Print1", "Export1", "SaveAttachment1"}));
    QCOMPARE(named(window_->mainTree()->actions()),
             (QStringList{"SetName1", "ExportConversation1"}));
    // Every item of every menu has an access key, none twice in one menu.
    for (QMenu* menu : window_->menuBar()->findChildren<QMenu*>()) {
        QSet<QChar> keys;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            const qsizetype amp = item->text().indexOf(QRegularExpression("&[^&]"));
            QVERIFY2(amp >= 0, qPrintable(item->text()));
            const QChar key = item->text().at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(item->text()));
            keys.insert(key);
        }
    }
    for (const char* name : {"C1", "CheckDevices1", "LoadBtn", "ImportBtn", "LoadFromBackup1",
                             "StorePassword1", "H1", "Howtouse1", "FAQ1", "About1"})
        QVERIFY2(window_->action(name)->isEnabled(), name);
    // Nothing kept, no phone, no load: these wait, and say what for.
    const QList<std::pair<const char*, QString>> waiting{
        {"Backup1", "No messages are kept here yet."},
        {"SynctoPhone1", "No phone connected: connect one by USB or Wi-Fi first."},
        {"UndoLoad1", "No load to undo."},
        {"Export1", "No messages in this list."},
        {"Edit1", "No messages in this list."}};
    for (const auto& [name, why] : waiting) {
        QVERIFY2(!window_->action(name)->isEnabled(), name);
        QCOMPARE(window_->action(name)->toolTip(), why);
    }
}

void TestMainWindow::shortcutsActWhereTheyBelong() {
    openSeededStore();
    clickCaption(folder(0));
    QTableView* grid = window_->mainDbGrid();
    // Ctrl+F goes to the keyword box; Delete there deletes text, no message.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    grid->setFocus();
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(window_->keywordEdit()->hasFocus());
    QTest::keyClicks(window_->keywordEdit(), QStringLiteral("ab"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Home);
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Delete);
    QCOMPARE(window_->keywordEdit()->text(), QStringLiteral("b"));
    QCOMPARE(answers_.confirmations, 0);
    // In the list: Enter and F2 edit, Delete asks and deletes.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(answers_.editors, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(answers_.editors, 2);
    // Enter in the Date cell's own editor commits the date, no dialog.
    grid->edit(model()->index(0, MainQueryModel::DateColumn));
    QWidget* cellEditor = QApplication::focusWidget();
    QVERIFY(cellEditor && cellEditor != grid);
    QTest::keyClick(cellEditor, Qt::Key_End);
    QTest::keyClicks(cellEditor, QStringLiteral("9"));
    QTest::keyClick(cellEditor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QTRY_VERIFY(storedRow(model()->list().recId(0)).dateStr.endsWith(QLatin1Char('9')));
    QCOMPARE(answers_.editors, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(answers_.confirmations, 1);
    QCOMPARE(rows(), 1);
    QCOMPARE(window_->StatusText(),
             QStringLiteral("Deleted 1 message. 1 message listed in Inbox."));
    // The window-wide ones are where people look for them.
    QCOMPARE(window_->action("Print1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(window_->action("Export1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    QCOMPARE(window_->action("Quit1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(window_->action("HelpTopics1")->shortcut(), QKeySequence(Qt::Key_F1));
    // Edit, Delete, Print and Export are in the list's context menu.
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(grid->actions().contains(window_->action("Edit1")));
    QVERIFY(grid->actions().contains(window_->action("Delete1")));
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window_->isVisible());
}

void TestMainWindow::tabLeavesTheList() {
    openSeededStore();
    clickCaption(folder(0));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->mainDbGrid()->setFocus();
    // A Qt table normally uses Tab to move from cell to cell, which would trap keyboard users in a
    // long list. Here it must pass the focus on to the next control.
    QTest::keyClick(window_->mainDbGrid(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window_->button("PrintBtn"));
    QStringList order;
    window_->mainTree()->setFocus();
    // Each name is noted before the key is sent, so the list starts with the tree itself, and the
    // tenth Tab leads to a control that is no longer compared.
    for (int i = 0; i < 10; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The day boxes are passed over while their boxes are unticked.
    QCOMPARE(order, (QStringList{"MainTree", "KeywordEdit", "QueryBtn", "FromCheck", "ToCheck",
                                 "smsMemo", "MainDbGrid", "PrintBtn", "ExprotBtn", "DelBtn"}));
    // Every control has a name for a screen reader; the label names its box.
    for (QWidget* control : window_->findChildren<QWidget*>())
        if (control->focusPolicy() & Qt::TabFocus && control->isVisible())
            QVERIFY2(!control->accessibleName().isEmpty() ||
                         !control->property("text").toString().isEmpty(),
                     qPrintable(control->objectName()));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("Label1"))->buddy(),
             window_->keywordEdit());
}

void TestMainWindow::darkPaletteIsFollowed() {
    // The palette is changed while no window exists, so the next one is built under it from the
    // start.
    dropWindow();
    const QPalette light = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::AlternateBase, QColor(55, 55, 60));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(20, 80, 160));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(dark);
    newWindow();
    openSeededStore();
    // Without a node every message is listed, so sent ones are among the rows.
    window_->ApplyFilter(nullptr, {});
    // The tree and the list draw with the theme's colours.
    QCOMPARE(window_->mainTree()->palette().color(QPalette::Base), QColor(25, 25, 25));
    QCOMPARE(window_->mainTree()->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(window_->mainDbGrid()->palette().color(QPalette::Inactive, QPalette::Highlight),
             QColor(20, 80, 160));
    // A tinted row is drawn on the alternate base, under the theme's text.
    QTableView* grid = window_->mainDbGrid();
    QCoreApplication::processEvents();
    QImage shot = grid->viewport()->grab().toImage();
    int sentRow = -1;
    // Looks for a row that was not received and is not the current one, because the current row is
    // painted in the highlight colour. If several fit, the last one found is used; any of them
    // would do.
    for (int r = 0; r < rows(); ++r)
        if (model()->message(r)->typeTag != 1 && r != window_->CurrentRow())
            sentRow = r;
    QVERIFY(sentRow >= 0);
    const QRect cell = grid->visualRect(model()->index(sentRow, MainQueryModel::NumberColumn));
    // Taken 3 pixels inside the right edge, where the cell should show its background and no text.
    QCOMPARE(QColor(shot.pixel(cell.right() - 3, cell.center().y())), QColor(55, 55, 60));
    // The model offers no background of its own, so the tint comes from the painting and can
    // follow the palette.
    QVERIFY(!model()->data(model()->index(sentRow, 0), Qt::BackgroundRole).isValid());
    // The guide page too.
    window_->ShowGuidePage(true);
    QCOMPARE(window_->guideBrowser()->palette().color(QPalette::Base), QColor(25, 25, 25));
    // The palette belongs to the application and would otherwise colour the tests that follow.
    QApplication::setPalette(light);
}

void TestMainWindow::treeShowsCountsAfterReload() {
    MainTree* tree = window_->mainTree();
    // A count of zero is not written: before the reload the Inbox shows its bare name, as Drafts
    // still does after it.
    QCOMPARE(tree->MainTreeGetText(folder(0)), QStringLiteral("Inbox"));
    QCOMPARE(tree->ContactsNode()->childCount(), 0);
    openSeededStore();
    QCOMPARE(tree->MainTreeGetText(tree->SmsRootNode()), QStringLiteral("Sms"));
    QCOMPARE(tree->MainTreeGetText(folder(0)), QStringLiteral("Inbox(2)"));
    QCOMPARE(tree->MainTreeGetText(folder(2)), QStringLiteral("Drafts"));
    QCOMPARE(tree->MainTreeGetText(folder(5)), QStringLiteral("Queued(1)"));
    QCOMPARE(tree->ContactsNode()->childCount(), 4);
    // Thread 1 holds messages 1 and 2. Message 1 has the number +4911, so the caption comes from
    // the other one, and the count covers both.
    QCOMPARE(tree->MainTreeGetText(contactOfThread(QStringLiteral("1"))),
             QStringLiteral("+4999(2)"));
    QCOMPARE(tree->FolderNodeList().size(), size_t(6));
    // Pictures follow the focus.
    tree->setCurrentItem(folder(1));
    // Picture 3 belongs to the focused folder and picture 2 to one without the focus.
    QCOMPARE(tree->MainTreeGetImageIndex(folder(1)), 3);
    QCOMPARE(tree->MainTreeGetImageIndex(folder(0)), 2);
    // A reload rebuilds rather than adds.
    window_->ReloadData();
    QCOMPARE(tree->ContactsNode()->childCount(), 4);
    // A conversation without a number still has a caption.
    tree->SetContacts({{QString(), 3, QStringLiteral("9")}});
    // The missing number gets a substitute text, and the count of 3 follows it as for any other
    // contact.
    QCOMPARE(tree->MainTreeGetText(tree->ContactsNode()->child(0)),
             QStringLiteral("(no number)(3)"));
}

void TestMainWindow::treeClickFiltersTheList() {
    openSeededStore();
    QCOMPARE(rows(), 0); // closed until the first selection
    clickCaption(folder(0));
    QCOMPARE(window_->mainTree()->FocusedNode(), folder(0));
    QCOMPARE(rows(), 2);
    // The first row becomes the current one without a click, and that fills the detail checked
    // next.
    QCOMPARE(window_->CurrentRow(), 0);
    QCOMPARE(detail(), QStringLiteral(" Number:+4911\n      Date:2013-07-10 07:06:40\n"
                                      " Content:Hello World"));
    clickCaption(window_->mainTree()->SmsRootNode());
    QCOMPARE(rows(), 6);
    clickCaption(contactOfThread(QStringLiteral("4")));
    QCOMPARE(rows(), 2);
}

// Two spellings of one number are one person: one node counting both
// threads, listing and searching both, chosen again at the next start and
// lowered by a delete; a sender name stays a node of its own.
void TestMainWindow::onePersonIsOneNodeAcrossSpellings() {
    // With GB as the region the leading 0 of 07700 900123 stands for +44, so both spellings come
    // out as one number. The setting has to be in place before the next window groups its
    // contacts.
    OpenSettings()->setValue(QLatin1String(PHONE_REGION_KEY), QStringLiteral("GB"));
    // Removes the region however the test ends: a failed check returns early, and the setting
    // would otherwise reach the tests that follow.
    struct ForgetRegion {
        ~ForgetRegion() { OpenSettings()->remove(QLatin1String(PHONE_REGION_KEY)); }
    } forget;
    dropWindow();
    {
        Store kept(nullptr, kKey);
        MakeStore(kept, dbFile(),
                  {{"+44 7700 900123", "hello from the first", "2020-01-01 10:00:00", "7", 1},
                   {"07700 900123", "hello from the second", "2020-01-02 10:00:00", "8", 2},
                   {"+44 7700 900123", "bye", "2020-01-03 10:00:00", "7", 1},
                   {"BANK", "hello, your balance", "2020-01-04 10:00:00", "9", 1}});
    }
    newWindow();
    MainTree* tree = window_->mainTree();
    // Four messages in three threads give two nodes. Threads 7 and 8 merge into one with 2 + 1 = 3
    // messages, named by the first spelling, and BANK stays alone with 1.
    QCOMPARE(tree->ContactsNode()->childCount(), 2);
    QTreeWidgetItem* person = tree->ContactsNode()->child(0);
    QCOMPARE(tree->MainTreeGetText(person), QStringLiteral("+44 7700 900123(3)"));
    QCOMPARE(tree->MainTreeGetText(tree->ContactsNode()->child(1)), QStringLiteral("BANK(1)"));
    clickCaption(person);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 2, 3}));
    window_->keywordEdit()->setText(QStringLiteral("hello"));
    QTest::mouseClick(window_->button("QueryBtn"), Qt::LeftButton);
    // Message 4 says hello as well but belongs to BANK, so the search stays within the person's
    // two threads.
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 2}));

    window_->close();
    dropWindow();
    newWindow();
    person = window_->mainTree()->ContactsNode()->child(0);
    QCOMPARE(window_->mainTree()->SelectedNode(), person);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 2, 3}));
    // Row 1 is message 2, which lies in the second spelling's thread and is the only one in its
    // folder. Deleting it must lower the shared node from 3 to 2 and that folder from 1 to 0.
    window_->mainDbGrid()->setCurrentIndex(model()->index(1, 0));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 3}));
    QCOMPARE(MainTree::NodeData(person)->count, 2);
    QCOMPARE(MainTree::NodeData(folder(1))->count, 0);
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
    QCOMPARE(window_->StatusText(), QStringLiteral("2 messages listed in the conversation with %1.")
                                        .arg(tree->shownCaption(*MainTree::NodeData(contact))));
    // Query still uses the focused node; the tree's selection, the list and
    // the status bar follow it together.
    window_->keywordEdit()->setText(QStringLiteral("+"));
    QTest::mouseClick(window_->button("QueryBtn"), Qt::LeftButton);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 3}));
    QCOMPARE(tree->SelectedNode(), folder(0));
    QCOMPARE(window_->StatusText(), QStringLiteral("2 messages found in Inbox."));
    // Choosing another node lists it whole and empties the box.
    clickCaption(tree->ContactsNode());
    QCOMPARE(window_->keywordEdit()->text(), QString());
    QCOMPARE(rows(), 6);
    QCOMPARE(window_->StatusText(), QStringLiteral("6 messages listed in all folders."));
}

void TestMainWindow::keywordAndEnterQueryTheFocusedNode() {
    openSeededStore();
    // No focused node: the keyword searches everything.
    QTest::keyClicks(window_->keywordEdit(), QStringLiteral("HELLO"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    // "HELLO" finds "Hello World", so the search ignores case, and the box keeps the keyword as
    // typed.
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1}));
    QCOMPARE(window_->keywordEdit()->text(), QStringLiteral("HELLO"));
    clickCaption(folder(0));
    window_->keywordEdit()->setText(QStringLiteral("привет"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Enter);
    // The stored text is "ПРИВЕТ как дела": case must be ignored outside ASCII too, which SQLite's
    // plain LIKE does not do by itself.
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{3}));
    // An empty keyword re-applies the focused node.
    window_->keywordEdit()->clear();
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(rows(), 2);
    // A search without result empties the detail too.
    window_->keywordEdit()->setText(QStringLiteral("nowhere at all"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(rows(), 0);
    // The labels stay in the detail while their values are gone, so nothing of the message shown
    // before is left.
    QCOMPARE(detail(), QStringLiteral(" Number:\n      Date:\n Content:"));
}

void TestMainWindow::gridLabelsTintsAndDetail() {
    openSeededStore();
    window_->ApplyFilter(nullptr, {});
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
    // Received messages are told apart for the row delegate's tint.
    QCOMPARE(cell(1, MainQueryModel::NumberColumn, MainQueryModel::ReceivedRole).toBool(), true);
    QCOMPARE(cell(5, MainQueryModel::ContentColumn, MainQueryModel::ReceivedRole).toBool(), false);
    QCOMPARE(cell(2, MainQueryModel::DateColumn, MainQueryModel::ReceivedRole).toBool(), false);
    QCOMPARE(cell(3, MainQueryModel::ContentColumn, Qt::DisplayRole).toString(),
             QStringLiteral("ПРИВЕТ как дела"));
    QCOMPARE(model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Date");
    // The whole row is selected, and the marker follows it.
    QCOMPARE(window_->mainDbGrid()->selectionBehavior(), QAbstractItemView::SelectRows);
    // A click on a cell of another row shows that message.
    QTableView* view = window_->mainDbGrid();
    const QRect cellRect = view->visualRect(model()->index(rowOf[4], 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
    QVERIFY(detail().endsWith(QStringLiteral("Content:Γειά σου ΚΌΣΜΕ")));
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), int(MainQueryModel::ColumnCount));
    QCOMPARE(model()->headerData(rowOf[4], Qt::Vertical, Qt::DisplayRole).toString(),
             QStringLiteral("\u25B6"));
}

void TestMainWindow::keyColumnsFitTheirTextAndContentTakesTheRest_data() {
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("the default font in the default window") << 0 << 0;
    QTest::newRow("a small font in a wide window") << 8 << 1366;
    QTest::newRow("a large font in a wide window") << 15 << 1366;
    QTest::newRow("the default font in a narrow window") << 0 << 700;
}

// Status, Number and Date show their longest texts whole in the grid's font
// (no "Dra…"); Content fills the rest of the pane, no more and no less.
void TestMainWindow::keyColumnsFitTheirTextAndContentTakesTheRest() {
    QFETCH(int, pointSize);
    QFETCH(int, windowWidth);
    openSeededStore();
    QTableView* grid = window_->mainDbGrid();
    if (pointSize) {
        QFont font = grid->font();
        font.setPointSize(pointSize);
        grid->setFont(font);
        window_->browser().fitColumns();
    }
    if (windowWidth)
        window_->resize(windowWidth, window_->height());
    const QFontMetrics cells(grid->font());
    const QFontMetrics titles(grid->horizontalHeader()->font());
    const auto fits = [&](int column, const QString& text, const QFontMetrics& metrics) {
        return grid->columnWidth(column) > metrics.horizontalAdvance(text) + 6;
    };
    for (int type = 1; type <= 6; ++type)
        QVERIFY2(fits(MainQueryModel::StatusColumn, MainQueryModel::statusLabel(type), cells),
                 qPrintable(MainQueryModel::statusLabel(type)));
    QVERIFY(fits(MainQueryModel::NumberColumn, QStringLiteral("+447910063123"), cells));
    QVERIFY(fits(MainQueryModel::DateColumn, QStringLiteral("2026-12-31 23:59:59"), cells));
    for (int column = 0; column < MainQueryModel::ColumnCount; ++column)
        QVERIFY(fits(column, MainQueryModel::columnTitle(MainQueryModel::Column(column)), titles));
    int total = 0;
    for (int column = 0; column < MainQueryModel::ColumnCount; ++column)
        total += grid->columnWidth(column);
    QTRY_COMPARE(grid->horizontalHeader()->length(), grid->viewport()->width());
    QVERIFY(grid->columnWidth(MainQueryModel::ContentColumn) > 100);
    QCOMPARE(total, grid->horizontalHeader()->length());
}

void TestMainWindow::dateCellEditIsWritten() {
    openSeededStore();
    window_->ApplyFilter(nullptr, {});
    const QModelIndex date = model()->index(0, MainQueryModel::DateColumn);
    QVERIFY(model()->flags(date) & Qt::ItemIsEditable);
    QVERIFY(
        !(model()->flags(model()->index(0, MainQueryModel::ContentColumn)) & Qt::ItemIsEditable));
    // setData writes through to the store at once, so the value is read back from the database
    // without a save in between.
    QVERIFY(model()->setData(date, QStringLiteral("2021-02-03 04:05:06"), Qt::EditRole));
    QCOMPARE(storedRow(model()->list().recId(0)).dateStr, QStringLiteral("2021-02-03 04:05:06"));
}

void TestMainWindow::editorOkAndCancel_data() {
    // In the typed column a null string means that the editor is left untouched, which an empty
    // text would not: that would clear the body. The second row uses it to press OK without a
    // change.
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
    // Refers to this function's own variables, which is fine only while the test runs. The next
    // init replaces the answers before another window can call it.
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
    // The detail follows the edit at once.
    QCOMPARE(detail().section(QStringLiteral("Content:"), 1), stored);
    // Only the body may change: ModifyTag is still 0 and the number is what it was.
    QCOMPARE(row.modifyTag, 0);
    QCOMPARE(row.address, QStringLiteral("+4911"));
}

void TestMainWindow::deleteLowersTheCountsOfTheFocusedKind_data() {
    // The two numbers are the counts expected once message 1 is deleted. It lies in the Inbox and
    // in thread 1, and both start at 2.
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
    // The keyword leaves message 1 alone in the list, so the same message is deleted whichever
    // node has the focus.
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1}));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(answers_.confirmations, 1);
    QCOMPARE(rows(), 0);
    // storedRow gives recId 0 for a message that is gone. The delete thus reached the database
    // even in the case where no count was lowered.
    QCOMPARE(storedRow(1).recId, 0);
    QCOMPARE(MainTree::NodeData(folder(0))->count, inbox);
    QCOMPARE(MainTree::NodeData(contact)->count, thread1);
    // The root carries no count to lower, and the folder of message 2 is not involved.
    QCOMPARE(MainTree::NodeData(tree->SmsRootNode())->count, 0);
    QCOMPARE(MainTree::NodeData(folder(1))->count, 1);
}

void TestMainWindow::deleteAnsweredCancelChangesNothing() {
    openSeededStore();
    // With the list closed Delete asks nothing.
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(answers_.confirmations, 0);
    clickCaption(folder(0));
    // From here on the question is asked and answered with Cancel, unlike above, where it never
    // came up.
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
    // Lists everything once more to show that all six messages are still there.
    window_->ApplyFilter(nullptr, {});
    QCOMPARE(rows(), 6);
}

void TestMainWindow::deletingTheLastRowEmptiesTheDetail() {
    openSeededStore();
    clickCaption(folder(0));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(rows(), 1);
    // Message 3 moves up to become the current row, so the detail shows it without a click.
    QVERIFY(detail().endsWith(QStringLiteral("Content:ПРИВЕТ как дела")));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(rows(), 0);
    QCOMPARE(detail(), QStringLiteral(" Number:\n      Date:\n Content:"));
    QCOMPARE(MainTree::NodeData(folder(0))->count, 0);
    // One more delete on the empty list must not push the count below zero.
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(MainTree::NodeData(folder(0))->count, 0);
}

void TestMainWindow::deleteKeepsSelectionAndMarkerTogether_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("after");
    QTest::newRow("in the middle: the next takes its place") << 2 << 2;
    QTest::newRow("the first") << 0 << 0;
    QTest::newRow("the last: the one before it") << 5 << 4;
}

void TestMainWindow::deleteKeepsSelectionAndMarkerTogether() {
    QFETCH(int, row);
    QFETCH(int, after);
    openSeededStore();
    window_->ApplyFilter(nullptr, {});
    QTableView* grid = window_->mainDbGrid();
    grid->setCurrentIndex(model()->index(row, 0));
    const qint64 next = model()->list().recId(after < row ? after : row + 1);
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    QCOMPARE(rows(), 5);
    QCOMPARE(window_->CurrentRow(), after);
    QCOMPARE(model()->indicatorRow(), after);
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front().row(), after);
    QCOMPARE(model()->list().recId(after), next);
}

void TestMainWindow::undoAndRedoFollowEachChange_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a delete") << QStringLiteral("delete");
    QTest::newRow("an edit in the editor") << QStringLiteral("edit");
    QTest::newRow("a date typed in its cell") << QStringLiteral("date");
}

void TestMainWindow::undoAndRedoFollowEachChange() {
    QFETCH(QString, change);
    const auto whole = [this](qint64 recId) {
        const MessageRow r = storedRow(recId);
        return QStringList{QString::number(r.recId),
                           r.address,
                           r.body,
                           r.dateStr,
                           r.dateOrgStr,
                           r.idStr,
                           r.threadId,
                           QString::number(r.typeTag.value_or(-1))}
            .join(QLatin1Char('|'));
    };
    QAction* undo = window_->action("Undo1");
    QAction* redo = window_->action("Redo1");
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    openSeededStore();
    clickCaption(folder(0));
    QVERIFY(!undo->isEnabled());
    window_->mainDbGrid()->setCurrentIndex(model()->index(1, 0));
    const qint64 recId = model()->list().recId(1);
    const QString before = whole(recId);
    const int inbox = MainTree::NodeData(folder(0))->count;
    if (change == QLatin1String("delete")) {
        QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    } else if (change == QLatin1String("edit")) {
        answers_.editor = [](TAddSmsFrm& editor) {
            editor.setBody(QStringLiteral("changed"));
            return int(QDialog::Accepted);
        };
        trigger("Edit1");
    } else {
        QVERIFY(model()->setData(model()->index(1, MainQueryModel::DateColumn),
                                 QStringLiteral("2021-02-03 04:05:06"), Qt::EditRole));
    }
    const QString after = whole(recId);
    QVERIFY(after != before);
    const int inboxAfter = MainTree::NodeData(folder(0))->count;
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    trigger("Undo1");
    QCOMPARE(whole(recId), before);
    QCOMPARE(MainTree::NodeData(folder(0))->count, inbox);
    QCOMPARE(rows(), 2);
    // The message taken back is the current one, marked and shown.
    QCOMPARE(model()->list().recId(window_->CurrentRow()), recId);
    QCOMPARE(model()->indicatorRow(), window_->CurrentRow());
    QVERIFY(detail().endsWith(storedRow(recId).body));
    QVERIFY(window_->StatusText().startsWith(QStringLiteral("Undone: ")));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());

    trigger("Redo1");
    QCOMPARE(whole(recId), after);
    QCOMPARE(MainTree::NodeData(folder(0))->count, inboxAfter);
    QVERIFY(undo->isEnabled());
    // While a transfer runs the store is not written: no undo either.
    window_->commandState().setBusy(true);
    QVERIFY(!undo->isEnabled());
    window_->commandState().setBusy(false);
    QVERIFY(undo->isEnabled());
}

void TestMainWindow::backupForcesTheExtensionAndReplaces() {
    openSeededStore();
    // The typed ending is replaced, not kept in front of the forced one: copy.mdb gives
    // copy.VantelBackDb, and no copy.mdb may appear.
    answers_.saveName = home_->file(QStringLiteral("copy.mdb"));
    trigger("Backup1");
    const QString backup = home_->file(QStringLiteral("copy.VantelBackDb"));
    QVERIFY(QFileInfo::exists(backup));
    QVERIFY(!QFileInfo::exists(answers_.saveName));
    // Without an extension it is appended; an existing file is replaced.
    answers_.saveName = home_->file(QStringLiteral("copy"));
    // Empties the store without the window's commands, so that the second backup differs from the
    // first. If the old file were kept or added to, the check below would still find messages in
    // it.
    window_->store().connection().exec(QStringLiteral("delete from SmsTable"));
    trigger("Backup1");
    Store check(nullptr, kKey);
    check.open(backup);
    QVERIFY(ApplyFilter(check.connection(), MessageScope::all()).empty());
}

void TestMainWindow::backupWithTheStoreClosedAsksNothing() {
    // A fresh window has no store open here, so the command has to stop before it asks for a file
    // name.
    trigger("Backup1");
    QCOMPARE(answers_.fileDialogs, 0);
}

void TestMainWindow::restore_data() {
    // An empty warning marks the case that succeeds; the other rows give a piece of text that the
    // warning must contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("warning");
    QTest::newRow("a good backup is copied in and shown") << "good" << QString();
    QTest::newRow("another password is told and changes nothing") << "otherPassword"
                                                                  << "another password";
    QTest::newRow("a file that is no store is told") << "text"
                                                     << "not a message store";
    QTest::newRow("a missing name is told") << "missing"
                                            << "does not exist";
}

void TestMainWindow::restore() {
    QFETCH(QString, kind);
    QFETCH(QString, warning);
    const QString path = home_->file(QStringLiteral("saved.VantelBackDb"));
    // Two kinds are real stores that differ in their key and one is plain text. For "missing"
    // nothing is created, so the path leads to no file.
    if (kind == "good" || kind == "otherPassword") {
        Store other(nullptr, kind == "good" ? kKey : QByteArray("another password"));
        MakeStore(other, path);
    } else if (kind == "text") {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a store\n");
    }
    const QByteArray before = ReadAll(path);
    answers_.openName = path;
    trigger("LoadFromBackup1");
    if (!warning.isEmpty()) {
        QCOMPARE(answers_.warnings.size(), 1);
        QVERIFY2(answers_.warnings.front().contains(warning),
                 qPrintable(answers_.warnings.front()));
        QCOMPARE(window_->StatusText(), QStringLiteral("Nothing was restored."));
        QVERIFY(window_->GuideShown());
        // There was no working store before, and a refused restore may not leave one behind. The
        // file it was offered stays as it was, byte for byte.
        QVERIFY(!QFileInfo::exists(dbFile()));
        QCOMPARE(ReadAll(path), before);
        return;
    }
    QVERIFY(answers_.warnings.isEmpty());
    QVERIFY(!window_->GuideShown());
    QCOMPARE(window_->mainTree()->MainTreeGetText(folder(0)), QStringLiteral("Inbox(2)"));
    QCOMPARE(window_->StatusText(),
             QStringLiteral("Restored 6 messages from \u2026/saved.VantelBackDb."));
    // The messages are in the working store now; edits and deletes go there.
    QCOMPARE(window_->store().filePath(), dbFile());
    QCOMPARE(rows(), 2);
    // Deletes one of the two Inbox messages and then edits the one left. Both changes belong in
    // the working store, so the backup file has to read the same as before.
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton);
    answers_.editor = [](TAddSmsFrm& editor) {
        editor.setBody(QStringLiteral("edited"));
        return int(QDialog::Accepted);
    };
    window_->EditCurrentSms();
    QCOMPARE(ReadAll(path), before);
    // SQLite keeps its journal and shared-memory files beside a database under these endings. None
    // may lie next to the backup once it has been read.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QVERIFY2(!QFileInfo::exists(path + suffix), suffix);
    // Backup copies what the list shows.
    answers_.saveName = home_->file(QStringLiteral("again"));
    trigger("Backup1");
    QCOMPARE(window_->StatusText(),
             QStringLiteral("Backed up 5 messages to \u2026/again.VantelBackDb."));
    Store check(nullptr, kKey);
    check.open(home_->file(QStringLiteral("again.VantelBackDb")));
    // Six restored messages less the deleted one make five; the edited one still counts.
    QCOMPARE(ApplyFilter(check.connection(), MessageScope::all()).size(), size_t(5));
}

void TestMainWindow::loadFromBackupAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("listed"); // messages in the store afterwards
    QTest::newRow("nothing kept: not asked") << false << false << QStringList() << 1;
    QTest::newRow("kept messages, OK replaces them") << true << true << QStringList{"6>1"} << 1;
    QTest::newRow("kept messages, Cancel keeps them") << true << false << QStringList{"6>1"} << 6;
}

void TestMainWindow::loadFromBackupAsksBeforeReplacing() {
    QFETCH(bool, seeded);
    QFETCH(bool, answer);
    QFETCH(QStringList, asked);
    QFETCH(int, listed);
    if (seeded)
        openSeededStore();
    const QString path = home_->file(QStringLiteral("one.VantelBackDb"));
    {
        Store other(nullptr, kKey);
        MakeStore(other, path, {Messages().front()});
    }
    answers_.openName = path;
    answers_.confirmReplace = answer;
    trigger("LoadFromBackup1");
    QVERIFY2(answers_.warnings.isEmpty(), qPrintable(answers_.warnings.join('\n')));
    QCOMPARE(answers_.replaced, asked);
    QCOMPARE(ApplyFilter(window_->store().connection(), MessageScope::all()).size(),
             size_t(listed));
    QVERIFY(!window_->GuideShown());
    if (!answer && seeded) {
        QVERIFY(window_->StatusText().startsWith(QStringLiteral("Nothing was restored")));
        QVERIFY(StoreSnapshots::Beside(dbFile()).newest().isEmpty());
    }
}

void TestMainWindow::backupDialogsOpenWhereTheLastBackupWas() {
    openSeededStore();
    QVERIFY(QDir(home_->path()).mkpath(QStringLiteral("saved/here")));
    const QString folder = QDir(home_->file(QStringLiteral("saved/here"))).absolutePath();
    answers_.saveName = folder + QStringLiteral("/mine");
    trigger("Backup1");
    answers_.openName = QString(); // cancelled
    trigger("LoadFromBackup1");
    QCOMPARE(answers_.folders.size(), 2);
    QVERIFY(answers_.folders.front() != folder);
    QCOMPARE(answers_.folders.back(), folder);
    // A backup read elsewhere moves the place for both.
    QVERIFY(QDir(home_->path()).mkpath(QStringLiteral("other")));
    const QString other = QDir(home_->file(QStringLiteral("other"))).absolutePath();
    answers_.openName = other + QStringLiteral("/missing.VantelBackDb");
    trigger("LoadFromBackup1");
    answers_.saveName = QString();
    trigger("Backup1");
    QCOMPARE(answers_.folders.back(), other);
}

void TestMainWindow::undoLastLoadPutsTheFormerMessagesBack() {
    // Nothing to undo yet: the command waits, saying so.
    QVERIFY(!window_->action("UndoLoad1")->isEnabled());
    QCOMPARE(window_->action("UndoLoad1")->toolTip(), QStringLiteral("No load to undo."));
    openSeededStore();
    QVERIFY(!window_->action("UndoLoad1")->isEnabled());
    clickCaption(folder(0));
    QTest::mouseClick(window_->button("DelBtn"), Qt::LeftButton); // a local change
    // A restore replaces the five messages and keeps them as a snapshot.
    const QString path = home_->file(QStringLiteral("other.VantelBackDb"));
    {
        Store other(nullptr, kKey);
        MakeStore(other, path, {Messages().front()});
    }
    answers_.openName = path;
    trigger("LoadFromBackup1");
    QCOMPARE(ApplyFilter(window_->store().connection(), MessageScope::all()).size(), size_t(1));
    QVERIFY(window_->StatusText().contains(QStringLiteral("Undo Last Load")));
    QCOMPARE(StoreSnapshots::Beside(dbFile()).list().size(), 1);

    QVERIFY(window_->action("UndoLoad1")->isEnabled());
    trigger("UndoLoad1");
    QVERIFY(answers_.warnings.isEmpty());
    QCOMPARE(ApplyFilter(window_->store().connection(), MessageScope::all()).size(), size_t(5));
    QCOMPARE(window_->mainTree()->MainTreeGetText(folder(0)), QStringLiteral("Inbox(1)"));
    QCOMPARE(window_->StatusText().left(36),
             QStringLiteral("Put back the 5 messages kept before "));
}

void TestMainWindow::syncAsksWithTheCount() {
    openSeededStore();
    // Sync waits for a phone; the status bar names it once one is there.
    QAction* sync = window_->action("SynctoPhone1");
    QVERIFY(!sync->isEnabled());
    auto* phoneLabel = window_->findChild<QLabel*>(QStringLiteral("PhoneLabel"));
    QVERIFY(phoneLabel && !phoneLabel->isVisible());
    QTcpServer phone;
    QVERIFY(phone.listen(QHostAddress::LocalHost, 0));
    window_->phoneClient().connectTo(QStringLiteral("127.0.0.1"), phone.serverPort());
    QTRY_VERIFY(sync->isEnabled());
    QVERIFY(phoneLabel->isVisible());
    QCOMPARE(phoneLabel->text(), QStringLiteral("Phone: 127.0.0.1, Wi-Fi"));
    answers_.confirmSync = false;
    trigger("SynctoPhone1");
    QCOMPARE(answers_.syncCounts, QList<qint64>{6});
    QCOMPARE(answers_.syncMmsKept, QList<qint64>{0});
    // An MMS stays here: the question counts the SMS written and tells of it.
    window_->store().connection().exec(
        QStringLiteral("insert into MmsMessages (RecID) select min(RecID) from SmsTable"));
    trigger("SynctoPhone1");
    QCOMPARE(answers_.syncCounts, QList<qint64>({6, 5}));
    QCOMPARE(answers_.syncMmsKept, QList<qint64>({0, 1}));
    // Cancel: no transfer starts, no phone is looked for.
    QVERIFY(!window_->transferFlow().isBusy());
    QVERIFY(answers_.warnings.isEmpty());
    // The phone hangs up: the label goes and Sync waits again.
    QVERIFY(phone.hasPendingConnections() || phone.waitForNewConnection(5000));
    delete phone.nextPendingConnection();
    QTRY_VERIFY(!phoneLabel->isVisible());
    QVERIFY(!sync->isEnabled());
}

void TestMainWindow::questionsDefaultToCancel() {
    // Enter alone answers the real boxes with Cancel: nothing is deleted or
    // written by a stray key.
    const UiPrompts standard = UiPrompts::Standard();
    QStringList texts;
    QStringList informative;
    const auto pressEnter = [&texts, &informative] {
        QTimer::singleShot(0, [&texts, &informative] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            texts << box->text();
            informative << box->informativeText();
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    pressEnter();
    QVERIFY(!standard.confirmDelete(window_.get(), 3));
    pressEnter();
    QVERIFY(!standard.confirmSync(window_.get(), 4998, 2));
    QCOMPARE(texts.front(), QStringLiteral("Are you sure want to delete the selected rows?"));
    QCOMPARE(informative.front(),
             QStringLiteral("3 messages will be deleted from this computer. Edit \u2192 Undo "
                            "brings them back until you close the program."));
    QVERIFY2(texts.back().startsWith(QStringLiteral("Write 4,998 messages to the phone? ")),
             qPrintable(texts.back()));
    QCOMPARE(informative.back(),
             QStringLiteral("2 MMS stay on this computer: only SMS are written to the phone."));
}

void TestMainWindow::searchTellsTheCountAndWhere() {
    openSeededStore();
    QTest::keyClicks(window_->keywordEdit(), QStringLiteral("100"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(window_->StatusText(), QStringLiteral("2 messages found in all folders."));
    // Another node is listed whole, the box emptied; the search runs there
    // once asked again.
    clickCaption(folder(0));
    QCOMPARE(window_->keywordEdit()->text(), QString());
    QCOMPARE(window_->StatusText(), QStringLiteral("2 messages listed in Inbox."));
    window_->keywordEdit()->setText(QStringLiteral("100"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(window_->StatusText(), QStringLiteral("No messages match \"100\" in Inbox."));
    window_->keywordEdit()->setText(QStringLiteral("hello"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(window_->StatusText(), QStringLiteral("1 message found in Inbox."));

    // Many matches far apart: the first show at once, the count follows
    // once the rest is listed. (A two-letter keyword is searched without
    // the full-text index.)
    for (const qint64 first : {1000, 300000})
        window_->store().connection().exec(
            QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where "
                           "i < 99) insert into SmsTable (RecID, ModifyTag, address, body, "
                           "threadId, typeTag) select %1 + i, 0, '+4917', 'code q9', '77', 1 "
                           "from n")
                .arg(first));
    window_->keywordEdit()->setText(QStringLiteral("Q9"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(window_->StatusText(), QStringLiteral("Searching in Inbox\u2026"));
    QVERIFY(rows() >= MessageList::FIRST_KEYWORD_ROWS && rows() < 200);
    QTRY_COMPARE(window_->StatusText(), QStringLiteral("200 messages found in Inbox."));
    QCOMPARE(rows(), 200);
}

// The From and To days narrow the search, the folders and the contacts alike,
// both days included.
void TestMainWindow::daysNarrowEveryList() {
    MakeStore(window_->store(), window_->paths().dbFilePath,
              {{"+4911", "hello one", "2013-07-09 23:59:59", "1", 1},
               {"+4911", "hello two", "2013-07-10 00:00:00", "1", 1},
               {"+4999", "hello three", "2013-07-11 23:59:59", "2", 2},
               {"+4911", "bye four", "2013-07-12 08:00:00", "1", 1}});
    window_->ReloadData();
    window_->ShowGuidePage(false);
    auto* fromCheck = window_->findChild<QCheckBox*>(QStringLiteral("FromCheck"));
    auto* toCheck = window_->findChild<QCheckBox*>(QStringLiteral("ToCheck"));
    auto* fromDate = window_->findChild<QDateEdit*>(QStringLiteral("FromDate"));
    auto* toDate = window_->findChild<QDateEdit*>(QStringLiteral("ToDate"));
    const auto day = [](int d) { return QDate(2013, 7, d); };
    const auto shown = [](int d) { return ShortDateText(QDate(2013, 7, d)); };
    using Ids = std::vector<qint64>;
    clickCaption(window_->mainTree()->SmsRootNode());

    QVERIFY(!fromDate->isEnabled());
    QCOMPARE(model()->list().recIds(), (Ids{1, 2, 3, 4})); // unticked: no filter
    // A ticked box starts at the listed messages' first or last day, so the
    // list stays whole until a day is changed.
    fromCheck->setChecked(true);
    QVERIFY(fromDate->isEnabled());
    QCOMPARE(fromDate->date(), day(9));
    QCOMPARE(model()->list().recIds(), (Ids{1, 2, 3, 4}));
    fromDate->setDate(day(10));
    QTRY_COMPARE(model()->list().recIds(), (Ids{2, 3, 4}));
    QCOMPARE(window_->StatusText(),
             QStringLiteral("3 messages listed in all folders from %1 on.").arg(shown(10)));
    toCheck->setChecked(true);
    QCOMPARE(toDate->date(), day(12));
    QCOMPARE(model()->list().recIds(), (Ids{2, 3, 4}));
    toDate->setDate(day(11));
    QTRY_COMPARE(model()->list().recIds(), (Ids{2, 3}));
    QCOMPARE(window_->StatusText(),
             QStringLiteral("2 messages listed in all folders from %1 to %2.")
                 .arg(shown(10), shown(11)));
    window_->keywordEdit()->setText(QStringLiteral("hello"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(model()->list().recIds(), (Ids{2, 3}));
    QCOMPARE(
        window_->StatusText(),
        QStringLiteral("2 messages found in all folders from %1 to %2.").arg(shown(10), shown(11)));

    window_->keywordEdit()->clear();
    // A folder or a contact chosen in the tree is listed within the days.
    clickCaption(folder(0));
    QCOMPARE(model()->list().recIds(), (Ids{2}));
    clickCaption(contactOfThread(QStringLiteral("1")));
    QCOMPARE(model()->list().recIds(), (Ids{2}));
    fromCheck->setChecked(false);
    QCOMPARE(model()->list().recIds(), (Ids{1, 2}));
    QCOMPARE(window_->StatusText(),
             QStringLiteral("2 messages listed in the conversation with %1 up to %2.")
                 .arg(window_->mainTree()->shownCaption(
                          *MainTree::NodeData(contactOfThread(QStringLiteral("1")))),
                      shown(11)));

    // A changed day is queried once the changes pause; a From after the To
    // lists nothing.
    toDate->setDate(day(8));
    QCOMPARE(model()->list().recIds(), (Ids{1, 2}));
    QTRY_COMPARE(model()->list().recIds(), Ids{});
    QCOMPARE(window_->StatusText(),
             QStringLiteral("No messages in the conversation with %1 up to %2.")
                 .arg(window_->mainTree()->shownCaption(
                          *MainTree::NodeData(contactOfThread(QStringLiteral("1")))),
                      shown(8)));
    toDate->setDate(day(12));
    fromCheck->setChecked(true);
    QCOMPARE(model()->list().recIds(), (Ids{2, 4}));
    fromDate->setDate(day(13));
    QTRY_COMPARE(model()->list().recIds(), Ids{});
}

void TestMainWindow::helpItemsOpenConfiguredOrProductPage() {
    const QUrl product(ProductPageUrl());
    for (const char* item : {"H1", "FAQ1"})
        trigger(item);
    // No address is configured yet, so both items lead to the product page.
    QCOMPARE(answers_.opened, (QList<QUrl>{product, product}));
    answers_.opened.clear();
    // The https address is taken over and the ftp one is not: How to Use opens the help address,
    // while H1 still leads to the product page.
    ApplyWebConfig(R"({"helpURL":"https://help.example/","siteURL":"ftp://site.example/"})");
    for (const char* item : {"H1", "Howtouse1", "FAQ1"})
        trigger(item);
    QCOMPARE(answers_.opened, (QList<QUrl>{product, QUrl("https://help.example/"), product}));
    // No browser: the address is shown to copy.
    answers_.browserStarts = false;
    trigger("FAQ1");
    QCOMPARE(answers_.informed.size(), 1);
    QVERIFY(answers_.informed.front().contains(product.toString()));
    // About tells the version, the libraries and the data folder.
    trigger("About1");
    QCOMPARE(answers_.informed.size(), 2);
    // The About text is HTML, so the data folder has to be looked for in its escaped form.
    for (const QString& part : {QStringLiteral("SQLCipher"), QStringLiteral("LGPL-3.0"),
                                window_->paths().dataDir.toHtmlEscaped(), QStringLiteral("0.1")})
        QVERIFY2(answers_.informed.back().contains(part), qPrintable(part));
}

void TestMainWindow::howToUseFallsBackToTheBundledGuide() {
    // No help address known: the bundled guide, no browser.
    trigger("Howtouse1");
    QCOMPARE(answers_.guides, 1);
    QVERIFY(answers_.opened.isEmpty());
    // An address the browser cannot open: the guide again.
    ApplyWebConfig(R"({"helpURL":"https://help.example/"})");
    answers_.browserStarts = false;
    trigger("Howtouse1");
    // The browser was tried once with the help address before the guide came up for the second
    // time.
    QCOMPARE(answers_.opened.size(), 1);
    QCOMPARE(answers_.guides, 2);
    // The window's own guide dialogs were answered without being shown, so the contents are
    // checked on one made here.
    GuideDialog guide;
    QVERIFY(guide.browser()->toPlainText().contains(QStringLiteral("USB")));
}

// The desktop matches a window to its menu entry and icon by the desktop
// file name the program gives, letter case and all: the packaged entry, its
// icon and the metainfo carry that very name.
void TestMainWindow::windowNamesItsPackagedEntryAndIcon() {
    const QString id = QGuiApplication::desktopFileName();
    const QString folder = QStringLiteral(PACKAGING_DIR "/");
    QFile entry(folder + id + QStringLiteral(".desktop"));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    QVERIFY(entry.readAll().split('\n').contains("Icon=" + id.toUtf8()));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("icons/") + id + QStringLiteral(".svg")));
    QFile metainfo(folder + id + QStringLiteral(".metainfo.xml.in"));
    QVERIFY2(metainfo.open(QIODevice::ReadOnly), qPrintable(metainfo.fileName()));
    const QByteArray text = metainfo.readAll();
    QVERIFY(text.contains("<id>" + id.toUtf8() + "</id>"));
    QVERIFY(text.contains("<launchable type=\"desktop-id\">" + id.toUtf8() + ".desktop<"));
}

void TestMainWindow::exceptionInAHandlerIsShownAndLogged() {
    auto* app = TrvApplication::instance();
    // The error has to reach the handler used while the window is up; the default report set in
    // main would turn it into a test failure.
    QVERIFY(app->hasExceptionHandler());
    openSeededStore();
    clickCaption(folder(0));
    // The store refuses the edit: the command stops, the error is logged
    // and shown, and the window goes on.
    window_->store().connection().exec(QStringLiteral("drop table SmsTable"));
    answers_.editor = [](TAddSmsFrm& editor) {
        editor.setBody(QStringLiteral("x"));
        return int(QDialog::Accepted);
    };
    const QRect cell = window_->mainDbGrid()->visualRect(model()->index(0, 2));
    // Has to be announced before the double click that causes it. Qt Test then accepts the
    // critical message, and fails the test if the message never comes.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Unexpected error in .*SmsTable"));
    QTest::mouseDClick(window_->mainDbGrid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(answers_.editors, 1);
    QVERIFY(window_->isVisible());
    QCOMPARE(answers_.warnings.size(), 1);
    QVERIFY(answers_.warnings.front().contains(QStringLiteral("SmsTable")));
    QCOMPARE(window_->StatusText(), QStringLiteral("The last command failed."));
}

// The tree keeps what it showed when the store refuses its counts, and the
// status bar says why.
void TestMainWindow::unreadableCountsAreTold() {
    openSeededStore();
    const QString inbox = window_->mainTree()->MainTreeGetText(folder(0));
    window_->store().connection().exec(QStringLiteral("drop table SmsTable"));
    window_->ReloadData();
    QVERIFY(window_->StatusText().startsWith(
        QStringLiteral("The folder and contact counts could not be read:")));
    QCOMPARE(window_->mainTree()->MainTreeGetText(folder(0)), inbox);
}

// Clicks the middle of the section, away from its edges, where a press would start resizing the
// column. The position is in viewport coordinates, so it also fits a header that has been scrolled
// sideways.
void TestMainWindow::clickHeader(int section) {
    QHeaderView* header = window_->mainDbGrid()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// A header click sorts by its column, a second one the other way, a third
// goes back to the order of loading; the header shows it, a keyword search
// follows it, and the next start keeps it.
void TestMainWindow::headerClicksSortAndComeBack() {
    openSeededStore();
    window_->ApplyFilter(nullptr, {});
    QHeaderView* header = window_->mainDbGrid()->horizontalHeader();
    using Ids = std::vector<qint64>;
    const Ids loaded{1, 2, 3, 4, 5, 6};
    QCOMPARE(model()->list().recIds(), loaded);
    QVERIFY(!header->isSortIndicatorShown());

    clickHeader(MainQueryModel::NumberColumn);
    QCOMPARE(model()->list().recIds(), (Ids{4, 1, 2, 5, 6, 3})); // equal numbers by RecID
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), int(MainQueryModel::NumberColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(window_->StatusText(), QStringLiteral("Sorted by Number, ascending."));
    QCOMPARE(window_->mainDbGrid()->currentIndex().row(), 0);
    QVERIFY(detail().contains(QStringLiteral("+3000")));
    clickHeader(MainQueryModel::NumberColumn);
    QCOMPARE(model()->list().recIds(), (Ids{3, 6, 5, 2, 1, 4}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(MainQueryModel::ContentColumn); // not a sort column
    QCOMPARE(model()->list().recIds(), (Ids{3, 6, 5, 2, 1, 4}));
    QCOMPARE(header->sortIndicatorSection(), int(MainQueryModel::NumberColumn));
    clickHeader(MainQueryModel::NumberColumn);
    QCOMPARE(model()->list().recIds(), loaded);
    QVERIFY(!header->isSortIndicatorShown());
    QCOMPARE(window_->StatusText(),
             QStringLiteral("Listed in the order the messages were loaded."));

    clickHeader(MainQueryModel::StatusColumn); // received, sent, ... by type
    QCOMPARE(model()->list().recIds(), (Ids{5, 1, 3, 2, 4, 6}));
    clickHeader(MainQueryModel::DateColumn);
    clickHeader(MainQueryModel::DateColumn);
    QCOMPARE(model()->list().recIds(), (Ids{6, 5, 4, 3, 2, 1}));
    window_->keywordEdit()->setFocus(); // as a click into it does
    window_->keywordEdit()->setText(QStringLiteral("100"));
    QTest::keyClick(window_->keywordEdit(), Qt::Key_Return);
    QCOMPARE(model()->list().recIds(), (Ids{6, 5}));

    window_->close();
    dropWindow();
    newWindow();
    header = window_->mainDbGrid()->horizontalHeader();
    QCOMPARE(model()->order(), (MessageOrder{MessageOrder::Column::Date, true}));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), int(MainQueryModel::DateColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The search ran in the focused root, which is listed again, newest first.
    QCOMPARE(rows(), 6);
    QCOMPARE(model()->list().recIds(), (Ids{6, 5, 4, 3, 2, 1}));
}

// A store the user may not write: the status bar says so from the start,
// and the commands that would write it are off, each saying why; browsing,
// sorting, backup, export and print stay. As root, whom no permission stops,
// the test runs again as the user nobody.
void TestMainWindow::readOnlyStoreIsShownAndOffersNoWrites() {
    if (::geteuid() == 0) {
        // The user nobody may not reach this build (a clone in /root): the
        // run as nobody is of a copy in a folder open to every user.
        const CopyForAnyUser copy(QCoreApplication::applicationFilePath());
        if (!copy.reason().isEmpty())
            QSKIP(qPrintable(copy.reason()));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
        });
        child.start(copy.program(), {QStringLiteral("readOnlyStoreIsShownAndOffersNoWrites")});
        QVERIFY2(child.waitForStarted(120'000), qPrintable(child.errorString()));
        QVERIFY(child.waitForFinished(120'000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        return;
    }
    dropWindow();
    {
        Store kept(nullptr, kKey);
        MakeStore(kept, dbFile());
    }
    QVERIFY(
        QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray bytes = ReadAll(dbFile());
    newWindow();
    QVERIFY(!window_->GuideShown());
    QCOMPARE(rows(), 2);
    auto* label = window_->statusBar()->findChild<QLabel*>(QStringLiteral("ReadOnlyLabel"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Read-only: this store cannot be changed"));
    const QString why = QStringLiteral("The store is read-only: you may not change it.");
    for (const char* name : {"LoadBtn", "ImportBtn", "SynctoPhone1", "LoadFromBackup1", "UndoLoad1",
                             "StorePassword1", "Edit1", "Delete1"}) {
        QVERIFY2(!window_->action(name)->isEnabled(), name);
        QCOMPARE(window_->action(name)->toolTip(), why);
    }
    QVERIFY(!window_->button("DelBtn")->isEnabled());
    QCOMPARE(window_->button("DelBtn")->toolTip(), why);
    for (const char* name : {"Backup1", "Export1", "Print1", "Find1", "C1", "CheckDevices1"})
        QVERIFY2(window_->action(name)->isEnabled(), name);
    QVERIFY(!(model()->flags(model()->index(0, MainQueryModel::DateColumn)) & Qt::ItemIsEditable));
    // Neither the Delete key nor a double click leads into a refused write.
    window_->mainDbGrid()->setFocus();
    QTest::keyClick(window_->mainDbGrid(), Qt::Key_Delete);
    const QRect cell = window_->mainDbGrid()->visualRect(model()->index(0, 2));
    QTest::mouseDClick(window_->mainDbGrid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(answers_.confirmations, 0);
    QCOMPARE(answers_.editors, 0);
    QCOMPARE(answers_.warnings, QStringList());
    clickHeader(MainQueryModel::DateColumn);
    QCOMPARE(model()->list().recIds(), (std::vector<qint64>{1, 3}));
    dropWindow();
    QCOMPARE(ReadAll(dbFile()), bytes);
    QVERIFY(!QFileInfo::exists(dbFile() + QStringLiteral("-wal")));

    // Writable again: nothing of it is left.
    QVERIFY(QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::WriteOwner));
    newWindow();
    QVERIFY(
        !window_->statusBar()->findChild<QLabel*>(QStringLiteral("ReadOnlyLabel"))->isVisible());
    QVERIFY(window_->action("Delete1")->isEnabled());
    QVERIFY(window_->action("LoadBtn")->isEnabled());
    QCOMPARE(window_->action("Delete1")->toolTip(), QStringLiteral("Delete Message"));
}

// The tests ask for TrvApplication by name, so Qt Test's ready-made main, which builds a plain
// QApplication, would not do. An exception that ends in the default report fails the running test
// with its message.
int main(int argc, char** argv) {
    TrvApplication app(argc, argv);
    app.setDefaultReport([](QObject*, const std::exception& error) { QFAIL(error.what()); });
    // Counts are written the user's way; the tests read them in English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestMainWindow.moc"
