#include "ui/TMainFrm.h"

#include "app/AppConstants.h"
#include "app/AppPaths.h"
#include "app/Error.h"
#include "app/OpenInBrowser.h"
#include "app/PartialFiles.h"
#include "app/UFun.h"
#include "app/WebConfig.h"
#include "import/ContactImport.h"
#include "import/ImportFlow.h"
#include "import/ImportFormat.h"
#include "link/Client.h"
#include "link/UsbMessages.h"
#include "output/ConversationExport.h"
#include "output/OutputList.h"
#include "store/ContactNames.h"
#include "store/DateSpan.h"
#include "store/PersonThreads.h"
#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/StorePassword.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"
#include "transfer/TransferFlow.h"
#include "ui/AboutText.h"
#include "ui/ConversationModel.h"
#include "ui/ConversationView.h"
#include "ui/GuideDialog.h"
#include "ui/HandlerBoundary.h"
#include "ui/MainQueryModel.h"
#include "ui/MainTree.h"
#include "ui/MessageRowDelegate.h"
#include "ui/StorePasswordDialog.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TransferStatus.h"
#include "ui/TreeNodes.h"
#include "ui/TrvApplication.h"
#include "ui/WindowSettings.h"
#include "ui/connect/ConnectionCommands.h"
#include "ui/report/OutputCommands.h"
#include "ui_TMainFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTreeWidgetItemIterator>

// The resources live in a static library; make sure they are linked in.
static void InitUiResources() {
    Q_INIT_RESOURCE(TrvUi);
}

namespace trv {
namespace {

// The default layout, in pixels at 96 dots per inch: a client area of
// 896 x 559 under the menu bar, the tree 252 wide, the detail 127 high.
constexpr int DEFAULT_WIDTH = 896;
constexpr int DEFAULT_HEIGHT = 603;
constexpr int TREE_WIDTH = 252;
constexpr int PANEL_WIDTH = 638;
constexpr int DETAIL_HEIGHT = 127;
constexpr int GRID_HEIGHT = 309;
constexpr int FONT_PIXELS = 11;
constexpr int COLUMN_WIDTHS[MainQueryModel::ColumnCount] = {40, 97, 348, 128};
constexpr int INDICATOR_WIDTH = 12;
constexpr int MESSAGE_PANEL = 1;

// A file as the status bar names it: its name under an ellipsis.
QString ShortPath(const QString& path) {
    return QStringLiteral("\u2026/") + QFileInfo(path).fileName();
}

QString Messages(qint64 count) {
    return count == 1 ? QObject::tr("1 message") : QObject::tr("%L1 messages").arg(count);
}

} // namespace

TMainFrm::TMainFrm(Paths paths, QWidget* parent, UiPrompts prompts)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TMainFrm>()), prompts_(std::move(prompts)),
      paths_(std::move(paths)), store_(new Store(this)), client_(std::make_unique<Client>()) {
    InitUiResources();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(FONT_PIXELS);
    setFont(font);
    ui_->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/textrove.png")));
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    ui_->MainSplitter->setSizes({TREE_WIDTH, PANEL_WIDTH});
    ui_->MainSplitter->setStretchFactor(1, 1);
    ui_->DetailSplitter->setSizes({DETAIL_HEIGHT, GRID_HEIGHT});
    ui_->DetailSplitter->setStretchFactor(1, 1);
    model_ = new MainQueryModel(*store_, this);
    setUpGrid();
    // Restored before the first show, so the splitters get their sizes at
    // the window's real size (the message page is laid out even when the
    // guide is shown first).
    ui_->Pages->setCurrentWidget(ui_->BrowsePage);
    // A small window scrolls the guide rather than cutting it off.
    ui_->GuildWebBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layoutRestored_ = WindowSettings::RestoreLayout(*this, *ui_->MainSplitter, *ui_->DetailSplitter,
                                                    *ui_->MainDbGrid->horizontalHeader());
    model_->setOrder(WindowSettings::SortOrder());
    ShowSortIndicator();
    setUpTransfers();
    setUpActions();
    connectHandlers();
    // An exception during creation is told by the default error box (the
    // window's own handler is installed only after the first show).
    try {
        FormCreate();
    } catch (const std::exception& error) {
        if (auto* app = TrvApplication::instance())
            app->handleException(this, error);
        else
            throw;
    }
}

TMainFrm::~TMainFrm() {
    FormDestroy();
}

void TMainFrm::setUpGrid() {
    QTableView* grid = ui_->MainDbGrid;
    grid->setModel(model_);
    grid->setItemDelegate(new MessageRowDelegate(grid));
    for (int c = 0; c < MainQueryModel::ColumnCount; ++c)
        grid->setColumnWidth(c, COLUMN_WIDTHS[c]);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->verticalHeader()->setFixedWidth(INDICATOR_WIDTH);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(FONT_PIXELS);
    grid->horizontalHeader()->setFont(title);
    ui_->smsMemo->setBackgroundRole(QPalette::Button);
    QPalette memo = ui_->smsMemo->palette();
    memo.setColor(QPalette::Base, memo.color(QPalette::Button));
    ui_->smsMemo->setPalette(memo);
}

// Shortcuts that act on the list work while the list has the focus, so
// Delete and Enter keep their meaning in the keyword box; the list's context
// menu offers the same commands.
void TMainFrm::setUpActions() {
    ui_->Edit1->setShortcuts({Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2});
    ui_->Delete1->setShortcut(QKeySequence::Delete);
    // The list itself, not its children: Enter in the Date cell's own
    // editor commits the date.
    for (QAction* item : {ui_->Edit1, ui_->Delete1})
        item->setShortcutContext(Qt::WidgetShortcut);
    for (QAction* item : {ui_->Edit1, ui_->Delete1, ui_->Print1, ui_->Export1})
        ui_->MainDbGrid->addAction(item);
    connect(ui_->Edit1, &QAction::triggered, this, Guarded(this, &TMainFrm::EditCurrentSms));
    connect(ui_->Delete1, &QAction::triggered, this, Guarded(this, &TMainFrm::DelBtnClick));
    connect(ui_->Print1, &QAction::triggered, this, Guarded(this, &TMainFrm::PrintBtnClick));
    connect(ui_->Export1, &QAction::triggered, this, Guarded(this, &TMainFrm::ExprotBtnClick));
    connect(ui_->Find1, &QAction::triggered, this, Guarded(this, &TMainFrm::FindClick));
    connect(ui_->UndoLoad1, &QAction::triggered, this, Guarded(this, &TMainFrm::UndoLoad1Click));
    connect(ui_->StorePassword1, &QAction::triggered, this,
            Guarded(this, &TMainFrm::StorePassword1Click));
    connect(ui_->Quit1, &QAction::triggered, this, &QWidget::close);
    ui_->ConversationBtn->setDefaultAction(ui_->Conversation1);
    addActions({ui_->FindNext1, ui_->FindPrevious1});
    connect(ui_->Conversation1, &QAction::toggled, this,
            Guarded(this, &TMainFrm::Conversation1Click));
    connect(ui_->FindNext1, &QAction::triggered, this, Guarded(this, &TMainFrm::FindNext1Click));
    connect(ui_->FindPrevious1, &QAction::triggered, this,
            Guarded(this, &TMainFrm::FindPrevious1Click));
    // The detail shows the conversation's current message as it does the table's.
    connect(ui_->ConversationList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                ui_->smsMemo->setPlainText(MainQueryModel::DetailText(
                    ui_->ConversationList->conversation()->message(current.row())));
            });
    connect(ui_->ConversationList, &ConversationView::linkActivated, this, [this](const QUrl& url) {
        if (!prompts_.openUrl(url))
            Say(tr("No program could open %1.").arg(url.toString()));
    });
}

void TMainFrm::connectHandlers() {
    connect(ui_->MainTree, &MainTree::MainTreeChange, this,
            Guarded(this, &TMainFrm::MainTreeChange));
    connect(ui_->QueryBtn, &QPushButton::clicked, this, Guarded(this, &TMainFrm::QueryBtnClick));
    // Enter in the keyword box clicks Query; the key goes no further.
    connect(ui_->KeywordEdit, &QLineEdit::returnPressed, ui_->QueryBtn, &QPushButton::click);
    connectDayFilter();
    connect(ui_->DelBtn, &QPushButton::clicked, this, Guarded(this, &TMainFrm::DelBtnClick));
    connect(ui_->ExprotBtn, &QPushButton::clicked, this, Guarded(this, &TMainFrm::ExprotBtnClick));
    connect(ui_->PrintBtn, &QPushButton::clicked, this, Guarded(this, &TMainFrm::PrintBtnClick));
    // A double click anywhere in the grid edits the current message.
    ui_->MainDbGrid->viewport()->installEventFilter(this);
    // A click on a data cell shows its message, also on the current row.
    connect(ui_->MainDbGrid, &QTableView::clicked, this, Guarded(this, &TMainFrm::ShowCurrentSms));
    connect(ui_->MainDbGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { MainQueryAfterScroll(current.row()); });
    connect(store_, &Store::aboutToClose, model_, &MainQueryModel::close);
    connect(store_, &Store::aboutToClose, ui_->ConversationList, &ConversationView::close);
    connect(store_, &Store::opened, this, Guarded(this, &TMainFrm::StoreOpened));
    connect(ui_->MainDbGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Guarded(this, &TMainFrm::SortClick));
    connect(ui_->Backup1, &QAction::triggered, this, Guarded(this, &TMainFrm::B1Click));
    connect(ui_->LoadFromBackup1, &QAction::triggered, this, Guarded(this, &TMainFrm::L1Click));
    connect(ui_->H1, &QAction::triggered, this, Guarded(this, &TMainFrm::H1Click));
    connect(ui_->Howtouse1, &QAction::triggered, this, Guarded(this, &TMainFrm::Howtouse1Click));
    connect(ui_->FAQ1, &QAction::triggered, this, Guarded(this, &TMainFrm::FAQ1Click));
    connect(ui_->About1, &QAction::triggered, this, Guarded(this, &TMainFrm::About1Click));
    connect(ui_->C1, &QAction::triggered, this, Guarded(this, &TMainFrm::C1Click));
    connect(ui_->CheckDevices1, &QAction::triggered, this,
            Guarded(this, &TMainFrm::CheckDevices1Click));
    connect(ui_->LoadBtn, &QAction::triggered, this, Guarded(this, &TMainFrm::LoadBtnClick));
    connect(ui_->ImportBtn, &QAction::triggered, this, Guarded(this, &TMainFrm::ImportBtnClick));
    connect(ui_->ImportContacts1, &QAction::triggered, this,
            Guarded(this, &TMainFrm::ImportContactsClick));
    // A contact's context menu names its number.
    ui_->MainTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui_->MainTree->addAction(ui_->SetName1);
    connect(ui_->SetName1, &QAction::triggered, this, Guarded(this, &TMainFrm::SetName1Click));
    ui_->MainTree->addAction(ui_->ExportConversation1);
    connect(ui_->ExportConversation1, &QAction::triggered, this,
            Guarded(this, &TMainFrm::ExportConversation1Click));
    connect(ui_->SynctoPhone1, &QAction::triggered, this,
            Guarded(this, &TMainFrm::SynctoPhone1Click));
}

void TMainFrm::setUpTransfers() {
    connection_ = std::make_unique<ConnectionCommands>(*client_, paths_, this);
    connection_->setFaqOpener([] { OpenInBrowser(FaqPageUrl()); });
    connection_->setMessenger([this](QWidget*, const QString& text) { TellUser(text); });
    connection_->setDeviceChooser([this](QWidget* parent, const QList<AdbDevice>& choices) {
        return prompts_.chooseDevice ? prompts_.chooseDevice(parent, choices) : QString();
    });
    flow_ = std::make_unique<TransferFlow>(*store_, *client_, paths_,
                                           [this] { connection_->reconnectByUsb(); });
    flow_->setUsbSession(&connection_->usbSession());
    transferStatus_ = new TransferStatus(statusBar());
    statusBar()->addWidget(transferStatus_, 1);
    auto* indexing = new QLabel(statusBar());
    statusBar()->addPermanentWidget(indexing);
    connect(&store_->searchIndexBuilder(), &SearchIndexBuilder::progress, indexing,
            [indexing](int percent) {
                indexing->setText(tr("Indexing messages\u2026 %1%").arg(percent));
            });
    connect(&store_->searchIndexBuilder(), &SearchIndexBuilder::finished, indexing, &QLabel::clear);
    passwordHint_ = new QLabel(statusBar());
    statusBar()->addPermanentWidget(passwordHint_);
    connect(store_, &Store::opened, this, &TMainFrm::ShowPasswordHint);
    connect(transferStatus_, &TransferStatus::cancelRequested, flow_.get(), &TransferFlow::cancel);
    connect(flow_.get(), &TransferFlow::progress, transferStatus_, &TransferStatus::setProgress);
    connect(flow_.get(), &TransferFlow::busyChanged, this,
            Guarded(this, &TMainFrm::TransferBusyChanged));
    connect(flow_.get(), &TransferFlow::loadDone, this, Guarded(this, &TMainFrm::LoadDone));
    connect(flow_.get(), &TransferFlow::syncDone, this, [this] {
        Say(tr("Wrote the messages to the phone."));
        TellUser(tr("Synchronization Finishes"));
    });
    connect(flow_.get(), &TransferFlow::loadFailed, this, [this](const QString& text) {
        Say(tr("Nothing was loaded; the messages kept here are unchanged."));
        Warn(text);
    });
    connect(flow_.get(), &TransferFlow::syncFailed, this, [this](const QString& text) {
        Say(tr("Writing to the phone failed."));
        Warn(text);
    });
    // An import shares the strip, the Cancel button and the one-at-a-time rule.
    import_ = std::make_unique<ImportFlow>();
    connect(transferStatus_, &TransferStatus::cancelRequested, import_.get(), &ImportFlow::cancel);
    connect(import_.get(), &ImportFlow::progress, transferStatus_, &TransferStatus::setProgress);
    connect(import_.get(), &ImportFlow::busyChanged, this,
            Guarded(this, &TMainFrm::TransferBusyChanged));
    connect(import_.get(), &ImportFlow::finished, this, Guarded(this, &TMainFrm::ImportDone));
    connect(import_.get(), &ImportFlow::failed, this, [this](const QString& text) {
        Say(tr("Nothing was imported; the messages kept here are unchanged."));
        Warn(text);
    });
    // A store the user cannot write is read as it is; the window says so at
    // once and offers no command that would write it.
    readOnlyLabel_ = new QLabel(tr("Read-only: this store cannot be changed"), statusBar());
    readOnlyLabel_->setObjectName(QStringLiteral("ReadOnlyLabel"));
    readOnlyLabel_->setVisible(false);
    statusBar()->addPermanentWidget(readOnlyLabel_);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setToolTipsVisible(true);
    UpdateCommands();
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->MainDbGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded(this, [this] { EditCurrentSms(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainFrm::FormCreate() {
    RemoveLeftPartialFiles(); // of a backup or export that a killed run left
    setWindowTitle(QString::fromLatin1(APP_TITLE));
}

void TMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainFrm::FormShow() {
    if (!layoutRestored_) {
        // The default size, kept on the screen (a small one gets it all).
        if (QScreen* screen = this->screen()) {
            const QRect room = screen->availableGeometry();
            resize(size().boundedTo(room.size() - (frameGeometry().size() - size())));
            move(room.center() - rect().center());
            if (frameGeometry().top() < room.top())
                move(x(), room.top());
        }
    }
    ui_->MainTree->BuildTree();
    webConfig_ = TGetWebUrlobj::Start();
    ShowPanel(MESSAGE_PANEL);
    OpenStoreAtStart();
    if (auto* app = TrvApplication::instance())
        app->setExceptionHandler(
            [this](QObject* sender, const std::exception& error) { SysErr(sender, error); });
}

// The messages kept from an earlier run are shown at once; the guide is
// for a first start (no store, or an empty one). Opened as the working store:
// one made by an earlier build gets what it lacks (indexes) when writable.
void TMainFrm::OpenStoreAtStart() {
    qint64 kept = 0;
    try {
        // The keyring's password, the built-in one, then the user is asked.
        const UnlockedPassword unlocked =
            OpenStoreUnlocked(*store_, paths_.dbFilePath, prompts_.keyring.get(), passwordAsker());
        passwordTyped_ = unlocked.source == PasswordSource::Typed;
        if (store_->isOpen())
            kept = MessageCount(store_->connection());
    } catch (const StoreError& error) {
        ShowGuidePage(true);
        Warn(tr("The saved messages could not be opened. %1").arg(error.message()));
        return;
    }
    if (kept == 0) {
        ShowGuidePage(true);
        return;
    }
    ReloadData();
    ShowGuidePage(false);
    SelectSavedNode();
    Say(tr("%1 kept on this computer.").arg(Messages(kept)));
}

// The node the list was filtered by (in this run, else in the last one),
// else the Inbox, is chosen and listed again.
void TMainFrm::SelectSavedNode() {
    MainTree* tree = ui_->MainTree;
    QTreeWidgetItem* chosen = tree->FoldersNode() ? tree->FoldersNode()->child(0) : nullptr;
    qint32 kind = listedKind_;
    QString key = listedKey_;
    if (kind >= 0 || WindowSettings::SelectedNode(kind, key)) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const TreeNodeData* record = MainTree::NodeData(*it);
            if (record &&
                (IsContactKind(kind) ? IsContactKind(record->kind) && HasThread(*record, key)
                                     : record->kind == kind)) {
                chosen = *it;
                break;
            }
        }
    }
    if (!chosen)
        return;
    // A node already selected (kept across a reload) is listed again here;
    // any other is listed by the tree's selection change.
    const bool again = tree->SelectedNode() == chosen;
    tree->setCurrentItem(chosen);
    if (again)
        ApplyFilter(MainTree::NodeData(chosen), {});
}

void TMainFrm::SaveWindowState() {
    WindowSettings::SaveLayout(*this, *ui_->MainSplitter, *ui_->DetailSplitter,
                               *ui_->MainDbGrid->horizontalHeader());
    if (listedKind_ >= 0)
        WindowSettings::SaveSelectedNode(listedKind_, listedKey_);
}

void TMainFrm::SysErr(QObject* sender, const std::exception& error) {
    const QString what = trv::ErrorText(error);
    qCritical("Unexpected error in %s: %s", sender ? sender->metaObject()->className() : "?",
              qPrintable(what));
    Say(tr("The last command failed."));
    Warn(tr("The command could not be completed: %1").arg(what));
}

void TMainFrm::FormDestroy() {
    // A running transfer is cancelled and waited for: it borrows the client.
    flow_.reset();
    import_.reset();
    TGetWebUrlobj::Stop(webConfig_);
    ui_->MainTree->FreeTree();
    // The window's handler must not outlive it.
    if (auto* app = TrvApplication::instance(); app && shown_)
        app->setExceptionHandler({});
}

void TMainFrm::closeEvent(QCloseEvent* event) {
    // Closing asks nothing: every change was written as it was made.
    if (shown_)
        SaveWindowState();
    QMainWindow::closeEvent(event);
}

void TMainFrm::ShowPanel(int mode) {
    if (mode == panelMode_)
        return;
    panelMode_ = mode;
    // One panel only: hiding it first would make the splitter forget its
    // width.
    ui_->MainPan->setVisible(mode == MESSAGE_PANEL);
}

void TMainFrm::ShowGuidePage(bool show) {
    if (show) {
        ui_->Pages->setCurrentWidget(ui_->WebPan);
        ui_->GuildWebBrowser->setSource(QUrl(GuidePageUrl()));
    } else {
        ui_->GuildWebBrowser->setSource(QUrl(QStringLiteral("about:")));
        ui_->Pages->setCurrentWidget(ui_->BrowsePage);
    }
}

bool TMainFrm::GuideShown() const {
    return ui_->Pages->currentWidget() == ui_->WebPan;
}

void TMainFrm::ReloadData() {
    if (!store_->isOpen())
        return;
    MainTree* tree = ui_->MainTree;
    // A count the store refuses ends the reload where it failed, silently.
    try {
        TreeCounts counts = ReadTreeCounts(*store_);
        if (tree->ContactsNode()) {
            tree->SetContacts({});
            tree->SetContacts(counts.contacts, ReadContactNames(store_->connection()));
        }
        if (tree->FoldersNode())
            tree->SetFolderCounts(counts.folders);
    } catch (const StoreError&) {
        return;
    }
    tree->viewport()->update();
}

void TMainFrm::MainTreeChange(const TreeNodeData* node) {
    // Remembered by kind and key: the tree's items are rebuilt by a reload.
    listedKind_ = node->kind;
    listedKey_ = node->key;
    ApplyFilter(node, {});
    ShowConversation({});
}

void TMainFrm::ApplyFilter(const TreeNodeData* node, const QString& keyword) {
    if (store_->isOpen())
        ListScope(
            ScopeOf(node, keyword).within(LocalDays(ChosenDay(Day::From), ChosenDay(Day::To))));
}

// The From and To boxes narrow every list, of a folder, a contact or a search,
// and so what is exported and printed. A tick applies at once; a changed day
// once the user has stopped changing it, so typing a date runs one query.
void TMainFrm::connectDayFilter() {
    dayPause_.setSingleShot(true);
    dayPause_.setInterval(DAY_PAUSE_MS);
    connect(&dayPause_, &QTimer::timeout, ui_->QueryBtn, &QPushButton::click);
    for (const auto& [check, edit] :
         {std::pair(ui_->FromCheck, ui_->FromDate), std::pair(ui_->ToCheck, ui_->ToDate)}) {
        edit->setDate(QDate::currentDate());
        connect(check, &QCheckBox::toggled, this, [this, edit = edit](bool on) {
            edit->setEnabled(on);
            dayPause_.stop();
            ui_->QueryBtn->click();
        });
        connect(edit, &QDateEdit::dateChanged, this, [this, check = check] {
            if (check->isChecked())
                dayPause_.start();
        });
    }
}

std::optional<QDate> TMainFrm::ChosenDay(Day day) const {
    const auto [check, edit] = day == Day::From ? std::pair(ui_->FromCheck, ui_->FromDate)
                                                : std::pair(ui_->ToCheck, ui_->ToDate);
    if (!check->isChecked())
        return std::nullopt;
    return edit->date();
}

// The chosen days as the status bar tells them; empty when none is chosen.
QString TMainFrm::ChosenDaysText() const {
    const std::optional<QDate> from = ChosenDay(Day::From), to = ChosenDay(Day::To);
    const auto text = [](const QDate& day) {
        return QLocale().toString(day, QLocale::ShortFormat);
    };
    if (from && to)
        return tr("from %1 to %2").arg(text(*from), text(*to));
    if (from)
        return tr("from %1 on").arg(text(*from));
    if (to)
        return tr("up to %1").arg(text(*to));
    return {};
}

// False when the store refused: the list stays closed and empty.
bool TMainFrm::ListScope(const MessageScope& scope) {
    // A search still filling in is not reported once another list replaces it.
    disconnect(foundConnection_);
    try {
        model_->ApplyFilter(scope);
    } catch (const StoreError& error) {
        ShowCurrentSms();
        Say(tr("The messages could not be listed: %1").arg(error.message()));
        return false;
    }
    if (model_->rowCount() > 0)
        ui_->MainDbGrid->setCurrentIndex(model_->index(0, 0));
    else
        ShowCurrentSms(); // nothing listed: the detail shows nothing either
    return true;
}

void TMainFrm::SortClick(int section) {
    const std::optional<MessageOrder::Column> column = MainQueryModel::SortColumnOf(section);
    if (!column) {
        ShowSortIndicator(); // the header moved it on the click
        return;
    }
    const MessageOrder order = model_->order().clicked(*column);
    model_->setOrder(order);
    ShowSortIndicator();
    WindowSettings::SaveSortOrder(order);
    if (store_->isOpen() && model_->isOpen() && !ListScope(model_->scope()))
        return;
    const QString name = model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    if (!order.sorted())
        Say(tr("Listed in the order the messages were loaded."));
    else if (order.descending)
        Say(tr("Sorted by %1, descending.").arg(name));
    else
        Say(tr("Sorted by %1, ascending.").arg(name));
}

void TMainFrm::ShowSortIndicator() {
    QHeaderView* header = ui_->MainDbGrid->horizontalHeader();
    const MessageOrder order = model_->order();
    header->setSortIndicatorShown(order.sorted());
    if (order.sorted())
        header->setSortIndicator(MainQueryModel::SectionOf(order.column),
                                 order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TMainFrm::QueryBtnClick() {
    const TreeNodeData* node = MainTree::NodeData(ui_->MainTree->FocusedNode());
    const QString keyword = ui_->KeywordEdit->text();
    ApplyFilter(node, keyword);
    if (ConversationShown())
        ShowConversation(keyword);
    const QString days = ChosenDaysText();
    if ((keyword.isEmpty() && days.isEmpty()) || !model_->isOpen())
        return;
    const QString where =
        days.isEmpty() ? SearchPlace(node) : tr("%1 %2").arg(SearchPlace(node), days);
    if (model_->isComplete()) {
        SayFound(keyword, where);
        return;
    }
    // The first matches are listed; the count is told once all are.
    Say(tr("Searching %1\u2026").arg(where));
    foundConnection_ = connect(model_, &MainQueryModel::listComplete, this, [this, keyword, where] {
        disconnect(foundConnection_);
        SayFound(keyword, where);
    });
}

QString TMainFrm::SearchPlace(const TreeNodeData* node) const {
    if (node && IsFolderKind(node->kind))
        return tr("in %1").arg(node->caption);
    if (node && IsContactKind(node->kind))
        return tr("in the conversation with %1")
            .arg(ui_->MainTree->MainTreeGetText(ui_->MainTree->FocusedNode()));
    return tr("in all folders");
}

void TMainFrm::SayFound(const QString& keyword, const QString& where) {
    const int found = model_->rowCount();
    if (keyword.isEmpty())
        Say(found == 0 ? tr("No messages %1.").arg(where)
                       : tr("%1 listed %2.").arg(Messages(found), where));
    else
        Say(found == 0 ? tr("No messages match \"%1\" %2.").arg(keyword, where)
                       : tr("%1 found %2.").arg(Messages(found), where));
}

void TMainFrm::Conversation1Click(bool) {
    ShowConversation(ui_->KeywordEdit->text());
}

void TMainFrm::ShowConversation(const QString& keyword) {
    const auto contact = FocusedContact();
    QAction* toggle = ui_->Conversation1;
    toggle->setEnabled(contact.has_value());
    ConversationView* view = ui_->ConversationList;
    if (!contact || !toggle->isChecked()) {
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(false);
        view->close();
        ui_->ListStack->setCurrentWidget(ui_->MainDbGrid);
        ShowCurrentSms();
        return;
    }
    ui_->ListStack->setCurrentWidget(view);
    try {
        view->open(store_->connection(), contact->second, keyword);
    } catch (const StoreError& error) {
        Say(tr("The conversation could not be read: %1").arg(error.message()));
    }
}

bool TMainFrm::ConversationShown() const {
    return ui_->ListStack->currentWidget() == ui_->ConversationList;
}

ConversationView* TMainFrm::conversationView() const {
    return ui_->ConversationList;
}

void TMainFrm::FindNext1Click() {
    if (ConversationShown() && !ui_->ConversationList->findHit(true))
        Say(tr("No more matches."));
}

void TMainFrm::FindPrevious1Click() {
    if (ConversationShown() && !ui_->ConversationList->findHit(false))
        Say(tr("No more matches."));
}

void TMainFrm::FindClick() {
    ui_->KeywordEdit->setFocus(Qt::ShortcutFocusReason);
    ui_->KeywordEdit->selectAll();
}

void TMainFrm::MainQueryAfterScroll(int row) {
    model_->setIndicatorRow(row);
    ShowCurrentSms();
}

void TMainFrm::ShowCurrentSms() {
    ui_->smsMemo->setPlainText(MainQueryModel::DetailText(model_->message(CurrentRow())));
}

int TMainFrm::CurrentRow() const {
    const QModelIndex current = ui_->MainDbGrid->currentIndex();
    return current.isValid() && model_->isOpen() ? current.row() : -1;
}

MessageList* TMainFrm::MainQuery() {
    return model_->isOpen() ? &model_->list() : nullptr;
}

void TMainFrm::EditCurrentSms() {
    if (!ui_->Edit1->isEnabled()) // a transfer runs, or the store is read-only
        return;
    const int row = CurrentRow();
    const MessageRow* message = model_->message(row);
    if (!message)
        return;
    TAddSmsFrm editor(this);
    editor.setMessage(message->address, message->dateStr, message->body);
    if (prompts_.runDialog(editor) != QDialog::Accepted)
        return;
    model_->setBody(row, editor.body());
    ShowCurrentSms();
    Say(tr("Saved the edited message."));
}

void TMainFrm::DelBtnClick() {
    if (!model_->isOpen() || !ui_->Delete1->isEnabled())
        return;
    if (!prompts_.confirmDelete(this))
        return;
    const int row = CurrentRow();
    if (row < 0 || row >= model_->rowCount())
        return;
    DecrementTreeCounts();
    model_->removeMessage(row);
    ShowCurrentSms();
    Say(tr("Deleted 1 message."));
}

void TMainFrm::DecrementTreeCounts() {
    const MessageRow* message = model_->message(CurrentRow());
    if (!message)
        return;
    ui_->MainTree->DecrementTreeCounts(message->typeTag, message->threadId);
}

void TMainFrm::B1Click() {
    if (!store_->isOpen())
        return;
    const QString chosen = prompts_.backupSaveName(this, BackupFilterText());
    if (chosen.isEmpty())
        return;
    const QString target = ForceExtension(chosen, QLatin1String(BACKUP_EXT));
    try {
        // The working store: what the list shows, also after a restore.
        BackupStoreFile(paths_.dbFilePath, target, store_->key());
    } catch (const StoreError& error) {
        Say(tr("No backup was written."));
        Warn(error.message());
        return;
    }
    Say(tr("Backed up %1 to %2.")
            .arg(Messages(MessageCount(store_->connection())), ShortPath(target)));
}

// A restore copies the backup into the working store; the backup itself is
// only read. The working store's messages are kept as a snapshot first.
void TMainFrm::L1Click() {
    const QString chosen = prompts_.backupOpenName(this, BackupFilterText());
    if (chosen.isEmpty())
        return;
    try {
        const RestoreOutcome outcome =
            RestoreBackup(*store_, chosen, paths_.dbFilePath,
                          StoreSnapshots::Beside(paths_.dbFilePath), passwordAsker());
        ShowReplacedStore(
            outcome, tr("Restored %1 from %2.").arg(Messages(outcome.messages), ShortPath(chosen)));
    } catch (const StoreError& error) {
        Say(tr("Nothing was restored."));
        Warn(error.message());
    }
}

void TMainFrm::UndoLoad1Click() {
    try {
        const RestoreOutcome outcome = UndoLastLoad(
            *store_, paths_.dbFilePath, StoreSnapshots::Beside(paths_.dbFilePath), passwordAsker());
        ShowReplacedStore(
            outcome,
            tr("Put back the %1 kept before the last load.").arg(Messages(outcome.messages)));
    } catch (const StoreError& error) {
        Say(tr("Nothing was undone."));
        Warn(error.message());
    }
}

// A new password for the working store, in one step; the keyring's entry
// follows the checkbox.
void TMainFrm::StorePassword1Click() {
    StorePasswordDialog dialog(this);
    dialog.setRemember(prompts_.keyring && !passwordTyped_);
    if (prompts_.runDialog(dialog) != QDialog::Accepted)
        return;
    PasswordChange change;
    try {
        change = ChangeWorkingStorePassword(
            *store_, paths_.dbFilePath, dialog.password(), prompts_.keyring.get(),
            dialog.remember() ? RememberPassword::Yes : RememberPassword::No);
    } catch (const StoreError& error) {
        Say(tr("The store's password was not changed."));
        Warn(error.message());
        return;
    }
    passwordTyped_ = !change.remembered;
    if (!GuideShown()) {
        ReloadData();
        SelectSavedNode();
    }
    Say(change.remembered ? tr("The store's password is changed and kept in the desktop keyring.")
                          : tr("The store's password is changed."));
    if (!change.keyringProblem.isEmpty())
        Warn(tr("The store's password is changed, but the desktop keyring did not take it: "
                "%1\nThe password will be asked for at each start.")
                 .arg(change.keyringProblem));
}

PasswordAsker TMainFrm::passwordAsker() {
    if (!prompts_.askPassword)
        return {};
    return [this](int, const QString& message) { return prompts_.askPassword(this, message); };
}

void TMainFrm::ShowPasswordHint() {
    passwordHint_->setText(
        IsBuiltInPassword(store_->key())
            ? tr("The messages are protected only by the built-in password (Transfer & Restore → "
                 "Store Password…).")
            : QString());
}

QString TMainFrm::PasswordHintText() const {
    return passwordHint_->text();
}

void TMainFrm::ShowReplacedStore(const RestoreOutcome& outcome, QString text) {
    ReloadData();
    ShowGuidePage(false);
    SelectSavedNode();
    if (!outcome.snapshot.isEmpty())
        text += QLatin1Char(' ') +
                tr("The messages it replaced are kept: Undo Last Load puts them back.");
    Say(text);
}

QString TMainFrm::UrlWithFallback(const QString& address) const {
    return trv::UrlWithFallback(address);
}

void TMainFrm::OpenHelp(const QString& configured) {
    const QUrl address(UrlWithFallback(configured));
    if (!prompts_.openUrl(address))
        TellUser(
            tr("No web browser could be started. The page is at:\n%1").arg(address.toString()));
}

void TMainFrm::H1Click() {
    OpenHelp(SiteUrl());
}

// Without a help address, or without a browser, the bundled guide.
void TMainFrm::Howtouse1Click() {
    if (!HelpUrl().isEmpty() && UrlWithFallback(HelpUrl()) == HelpUrl() &&
        prompts_.openUrl(QUrl(HelpUrl())))
        return;
    GuideDialog guide(this);
    prompts_.runDialog(guide);
}

void TMainFrm::FAQ1Click() {
    OpenHelp(FaqUrl());
}

void TMainFrm::About1Click() {
    prompts_.inform(this, tr("About %1").arg(QString::fromLatin1(APP_TITLE)),
                    AboutText(paths_.dataDir));
}

OutputList TMainFrm::ListedMessages() {
    MessageList* list = MainQuery();
    if (!list || !store_->isOpen())
        return {};
    // No row hook: export and print leave the selection where it is.
    return OutputList{&store_->connection(), list->recIds(), {}};
}

void TMainFrm::ExprotBtnClick() {
    const OutputList listed = ListedMessages();
    // A failed export is told: the user must not take a missing or partial
    // file for a written one.
    try {
        const QString written =
            trv::exportList(this, listed, WindowSettings::LastFolder(QStringLiteral("Export")));
        if (written.isEmpty())
            return;
        WindowSettings::SetLastFolder(QStringLiteral("Export"), written);
        Say(tr("Exported %1 to %2.")
                .arg(Messages(qint64(listed.recIds.size())), ShortPath(written)));
    } catch (const std::exception& error) {
        Say(tr("Nothing was exported."));
        Warn(tr("Export failed: %1").arg(trv::ErrorText(error)));
    }
}

void TMainFrm::PrintBtnClick() {
    const OutputList listed = ListedMessages();
    if (!listed.isOpen())
        return;
    trv::printList(this, listed, paths_.outputDir);
    Say(tr("Prepared the report of %1.").arg(Messages(qint64(listed.recIds.size()))));
}

void TMainFrm::C1Click() {
    connection_->connectByWifi();
    if (client_->Connected())
        Say(tr("Connected to the phone by Wi-Fi."));
}

void TMainFrm::CheckDevices1Click() {
    // The store is closed while the phone is looked for; kept messages on
    // view are opened again afterwards, so the list, Backup and Sync keep
    // working without a new load.
    if (store_->isOpen())
        store_->close();
    connection_->connectByUsb();
    if (!GuideShown()) {
        try {
            OpenDatabaseFile(*store_, paths_.dbFilePath, Store::Role::Working);
            SelectSavedNode();
        } catch (const StoreError& error) {
            Warn(error.message());
        }
    }
    if (client_->Connected())
        Say(tr("Connected to the phone by USB."));
    else if (connection_->usbSession().direct)
        Say(tr("Connected to the phone by USB; its messages are read directly."));
    else
        Say(tr("Not connected to the phone."));
}

void TMainFrm::LoadBtnClick() {
    try {
        if (flow_->LoadFromPhone(paths_.dbFilePath) == TransferFlow::Start::NoPhone)
            Warn(TransferFlow::NoPhoneText());
    } catch (const StoreError& error) {
        // No copy of the present messages, so no load.
        Say(tr("Nothing was loaded."));
        Warn(error.message());
    }
}

void TMainFrm::ImportBtnClick() {
    if (flow_->isBusy() || import_->isBusy())
        return;
    const QString path = prompts_.importFileName(
        this, ImportFileFilters(), WindowSettings::LastFolder(QStringLiteral("Import")));
    if (path.isEmpty())
        return;
    WindowSettings::SetLastFolder(QStringLiteral("Import"), path);
    import_->start(path, store_->isOpen() ? store_->filePath() : paths_.dbFilePath, store_->key());
}

// Names for the store's numbers from a contacts file. Such a file is small
// and read at once, so the window's thread reads it; a refused file (or a
// store that cannot take the names) writes nothing, and the user is told.
void TMainFrm::ImportContactsClick() {
    if (flow_->isBusy() || import_->isBusy())
        return;
    if (!store_->isOpen()) {
        Say(tr("There are no numbers to name: load, import or restore messages first."));
        return;
    }
    const QString path =
        prompts_.importFileName(this, {tr("Contacts (*.vcf *.vcard *.VCF)"), tr("All files (*)")},
                                WindowSettings::LastFolder(QStringLiteral("Contacts")));
    if (path.isEmpty())
        return;
    WindowSettings::SetLastFolder(QStringLiteral("Contacts"), path);
    ContactImportReport report;
    try {
        report = ImportContactsFile(path, store_->filePath(), store_->connectionKey());
    } catch (const Error& error) {
        Say(tr("No names were imported; the names kept here are unchanged."));
        Warn(error.message());
        return;
    }
    ReloadData();
    Say(tr("Named %1 numbers from %2.").arg(report.numbers).arg(ShortPath(path)));
    TellUser(report.text());
}

std::optional<std::pair<QString, QString>> TMainFrm::FocusedContact() {
    const TreeNodeData* node = MainTree::NodeData(ui_->MainTree->FocusedNode());
    if (!node || !IsContactKind(node->kind) || !store_->isOpen())
        return std::nullopt;
    const QString number = ThreadAddress(store_->connection(), node->key);
    if (number.isEmpty())
        return std::nullopt;
    return std::pair(node->key, number);
}

void TMainFrm::SetName1Click() {
    const auto contact = FocusedContact();
    if (!contact) {
        Say(tr("Choose a contact to name first."));
        return;
    }
    const auto& [thread, number] = *contact;
    const std::optional<QString> name =
        prompts_.contactName(this, number, ReadContactNames(store_->connection()).nameOf(number));
    if (!name)
        return;
    SetContactName(store_->connection(), number, name->simplified());
    ReloadData();
    // Emptying the contacts moved the selection: the named contact is chosen again.
    listedKind_ = KIND_FIRST_CONTACT;
    listedKey_ = thread;
    SelectSavedNode();
}

// The chosen contact's conversation, across the threads of every spelling
// of the number, as an HTML page or, for a ".pdf" name, a PDF.
void TMainFrm::ExportConversation1Click() {
    const auto contact = FocusedContact();
    if (!contact) {
        Say(tr("Choose a contact to export first."));
        return;
    }
    const QString& number = contact->second;
    const QString person = ReadContactNames(store_->connection()).caption(number);
    QString suggested = number;
    suggested.replace(QRegularExpression(QStringLiteral("[^0-9A-Za-z+]")), QStringLiteral("_"));
    const QString file = prompts_.conversationSaveName(
        this, QDir(WindowSettings::LastFolder(QStringLiteral("Export")))
                  .filePath(suggested + QStringLiteral(".html")));
    if (file.isEmpty())
        return;
    try {
        PhoneKeys keys;
        std::vector<qint64> recIds = PersonRecIds(store_->connection(), number, QString(), keys);
        const qint64 count = qint64(recIds.size());
        const bool pdf =
            QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
        const QString written =
            ExportConversation(store_->connection(), std::move(recIds), person, file,
                               pdf ? ConversationForm::Pdf : ConversationForm::Html);
        WindowSettings::SetLastFolder(QStringLiteral("Export"), written);
        Say(tr("Exported %1 to %2.").arg(Messages(count), ShortPath(written)));
    } catch (const std::exception& error) {
        Say(tr("Nothing was exported."));
        Warn(tr("Export failed: %1").arg(trv::ErrorText(error)));
    }
}

void TMainFrm::ImportDone(const ImportReport& report) {
    if (!store_->isOpen())
        OpenDatabaseFile(*store_, paths_.dbFilePath, Store::Role::Working);
    else
        store_->buildSearchIndex(); // an import into a store without messages defers its index
    ReloadData();
    ShowGuidePage(false);
    SelectSavedNode();
    QString said = tr("Imported %1 from %2.").arg(Messages(report.added), ShortPath(report.file));
    if (!report.snapshot.isEmpty())
        said += QLatin1Char(' ') +
                tr("The messages as they were before are kept: Undo Last Load puts them back.");
    Say(said);
    TellUser(report.text());
}

void TMainFrm::SynctoPhone1Click() {
    if (!store_->isOpen()) {
        Say(tr("There are no messages to write: load or restore them first."));
        return;
    }
    // Asked before the question: the answer could not be acted on.
    if (connection_->usbSession().direct) {
        Warn(DirectSyncText());
        return;
    }
    if (!prompts_.confirmSync(this, MessageCount(store_->connection())))
        return;
    if (flow_->SyncToPhone() == TransferFlow::Start::NoPhone)
        Warn(TransferFlow::NoPhoneText());
}

void TMainFrm::LoadDone() {
    ReloadData();
    ShowGuidePage(false);
    SelectSavedNode();
    Say(tr("Loaded %1 from the phone.").arg(Messages(MessageCount(store_->connection()))));
}

void TMainFrm::TellUser(const QString& text) {
    prompts_.inform(this, QString::fromLatin1(APP_TITLE), text);
}

void TMainFrm::Warn(const QString& text) {
    prompts_.warn(this, QString::fromLatin1(APP_TITLE), text);
}

void TMainFrm::Say(const QString& text) {
    statusBar()->showMessage(text);
}

QString TMainFrm::StatusText() const {
    return statusBar()->currentMessage();
}

void TMainFrm::StoreOpened() {
    storeReadOnly_ = store_->isOpen() && store_->connection().readOnly();
    UpdateCommands();
}

// One transfer at a time: while one runs, the commands that would start
// another, change the connection or write the store are off; a read-only
// store keeps those that would write it off, saying why. Browsing, search,
// export and print stay.
void TMainFrm::UpdateCommands() {
    for (QAction* item : {ui_->C1, ui_->CheckDevices1, ui_->Backup1})
        item->setEnabled(!busy_);
    const QString why =
        storeReadOnly_ ? tr("The store is read-only: you may not change it.") : QString();
    for (QAction* item :
         {ui_->LoadBtn, ui_->ImportBtn, ui_->ImportContacts1, ui_->SetName1, ui_->SynctoPhone1,
          ui_->LoadFromBackup1, ui_->UndoLoad1, ui_->StorePassword1, ui_->Edit1, ui_->Delete1}) {
        item->setEnabled(!busy_ && !storeReadOnly_);
        item->setToolTip(why); // empty: the action's own text
    }
    ui_->DelBtn->setEnabled(!busy_ && !storeReadOnly_);
    ui_->DelBtn->setToolTip(why);
    model_->setReadOnly(busy_ || storeReadOnly_);
    readOnlyLabel_->setVisible(storeReadOnly_);
}

void TMainFrm::TransferBusyChanged(bool busy) {
    busy_ = busy;
    UpdateCommands();
    if (busy) {
        statusBar()->clearMessage();
        transferStatus_->begin(QString());
    } else {
        transferStatus_->end();
    }
}

MainTree* TMainFrm::mainTree() const {
    return ui_->MainTree;
}
QTableView* TMainFrm::mainDbGrid() const {
    return ui_->MainDbGrid;
}
QLineEdit* TMainFrm::keywordEdit() const {
    return ui_->KeywordEdit;
}
QPlainTextEdit* TMainFrm::detailView() const {
    return ui_->smsMemo;
}
QTextBrowser* TMainFrm::guideBrowser() const {
    return ui_->GuildWebBrowser;
}
QPushButton* TMainFrm::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}
QAction* TMainFrm::action(const char* name) const {
    return findChild<QAction*>(QLatin1String(name));
}

} // namespace trv
