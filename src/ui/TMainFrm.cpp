#include "ui/TMainFrm.h"

#include "app/AppConstants.h"
#include "app/Error.h"
#include "app/PartialFiles.h"
#include "app/WebConfig.h"
#include "link/Client.h"
#include "store/Store.h"
#include "ui/CommandFacts.h"
#include "ui/CommandOutcome.h"
#include "ui/CommandState.h"
#include "ui/HandlerBoundary.h"
#include "ui/HelpCommands.h"
#include "ui/ScreenFit.h"
#include "ui/TrvApplication.h"
#include "ui/WindowSettings.h"
#include "ui/browse/AttachmentActions.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"
#include "ui/report/OutputCommands.h"
#include "ui/store/StoreCommands.h"
#include "ui/transfer/AutoBackupCommands.h"
#include "ui/transfer/SnapshotCommands.h"
#include "ui/transfer/TransferCommands.h"
#include "ui_TMainFrm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>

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
constexpr int MESSAGE_PANEL = 1;

// connect() for a menu item: its command runs through the handler boundary.
template <typename Command, typename... Args>
void mapAction(QAction* action, Command* command, void (Command::*slot)(Args...)) {
    if constexpr (sizeof...(Args) == 0)
        QObject::connect(action, &QAction::triggered, command, Guarded(command, slot));
    else
        QObject::connect(action, &QAction::toggled, command, Guarded(command, slot));
}

} // namespace

TMainFrm::TMainFrm(Paths paths, QWidget* parent, UiPrompts prompts)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TMainFrm>()), prompts_(std::move(prompts)),
      paths_(std::move(paths)), store_(new Store(this)), commands_(new CommandState(this)),
      client_(std::make_unique<Client>()) {
    InitUiResources();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(FONT_PIXELS);
    setFont(font);
    ui_->setupUi(this);
    outcome_ = std::make_unique<CommandOutcome>(*this, prompts_);
    setWindowIcon(QIcon(QStringLiteral(":/icons/textrove.png")));
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    ui_->MainSplitter->setSizes({TREE_WIDTH, PANEL_WIDTH});
    ui_->MainSplitter->setStretchFactor(1, 1);
    ui_->DetailSplitter->setSizes({DETAIL_HEIGHT, GRID_HEIGHT});
    ui_->DetailSplitter->setStretchFactor(1, 1);
    browser().setUp(*ui_, *store_, prompts_, *commands_);
    AttachmentActions::forBrowser(*ui_, *store_, prompts_, *browser().model(), browser());
    connect(&browser(), &MessageBrowser::status, statusBar(),
            [this](const QString& text) { outcome_->say(text); });
    // Restored before the first show, so the splitters get their sizes at
    // the window's real size (the message page is laid out even when the
    // guide is shown first).
    ui_->Pages->setCurrentWidget(ui_->BrowsePage);
    // A small window scrolls the guide rather than cutting it off.
    ui_->GuildWebBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layoutRestored_ = WindowSettings::RestoreLayout(*this, *ui_->MainSplitter, *ui_->DetailSplitter,
                                                    *ui_->MainDbGrid->horizontalHeader());
    browser().keepContentStretched();
    browser().restoreSortOrder();
    storeCommands_ = std::make_unique<StoreCommands>(*this);
    transfers_ = std::make_unique<TransferCommands>(*this);
    autoBackup_ = std::make_unique<AutoBackupCommands>(*this, *transfers_);
    snapshots_ = std::make_unique<SnapshotCommands>(*this);
    output_ = std::make_unique<OutputCommands>(*this);
    for (QAction* item : {ui_->Print1, ui_->Export1})
        commands_->add(item, CommandState::Rule::Always, CommandState::Need::ListedMessages);
    for (QWidget* item : std::initializer_list<QWidget*>{ui_->PrintBtn, ui_->ExprotBtn})
        commands_->add(item, CommandState::Rule::Always, CommandState::Need::ListedMessages);
    new CommandFacts(*commands_, *store_, *browser().model(), *ui_->MainTree->model(),
                     paths_.dbFilePath, this);
    help_ = std::make_unique<HelpCommands>(*this);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setToolTipsVisible(true);
    mapActions();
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
    // The store is closed and the window hidden while the form is still
    // whole: both reach the browser's handlers (closing clears the undo
    // history, hiding moves the focus), and the form dies before the
    // widgets and the store, which are children.
    store_->close();
    hide();
    browser().releaseForm();
}

// Every menu item and button to its command.
void TMainFrm::mapActions() {
    MessageBrowser* list = &browser();
    mapAction(ui_->Find1, list, &MessageBrowser::focusKeyword);
    mapAction(ui_->Edit1, list, &MessageBrowser::EditCurrentSms);
    mapAction(ui_->Delete1, list, &MessageBrowser::DelBtnClick);
    mapAction(ui_->Undo1, list, &MessageBrowser::undo);
    mapAction(ui_->Redo1, list, &MessageBrowser::redo);
    mapAction(ui_->SetName1, list, &MessageBrowser::nameContact);
    mapAction(ui_->Conversation1, list, &MessageBrowser::toggleConversation);
    mapAction(ui_->FindNext1, list, &MessageBrowser::findNext);
    mapAction(ui_->FindPrevious1, list, &MessageBrowser::findPrevious);
    addActions({ui_->FindNext1, ui_->FindPrevious1});

    OutputCommands* output = output_.get();
    mapAction(ui_->Print1, output, &OutputCommands::PrintBtnClick);
    mapAction(ui_->Export1, output, &OutputCommands::ExprotBtnClick);
    mapAction(ui_->ExportConversation1, output, &OutputCommands::exportConversation);
    connect(ui_->ExprotBtn, &QPushButton::clicked, output,
            Guarded(output, &OutputCommands::ExprotBtnClick));
    connect(ui_->PrintBtn, &QPushButton::clicked, output,
            Guarded(output, &OutputCommands::PrintBtnClick));

    StoreCommands* store = storeCommands_.get();
    mapAction(ui_->Backup1, store, &StoreCommands::B1Click);
    mapAction(ui_->LoadFromBackup1, store, &StoreCommands::L1Click);
    mapAction(ui_->UndoLoad1, store, &StoreCommands::undoLastLoad);
    mapAction(ui_->StorePassword1, store, &StoreCommands::setStorePassword);

    TransferCommands* transfer = transfers_.get();
    mapAction(ui_->C1, transfer, &TransferCommands::C1Click);
    mapAction(ui_->CheckDevices1, transfer, &TransferCommands::CheckDevices1Click);
    mapAction(ui_->LoadBtn, transfer, &TransferCommands::LoadBtnClick);
    mapAction(ui_->ImportBtn, transfer, &TransferCommands::importMessages);
    mapAction(ui_->ImportContacts1, transfer, &TransferCommands::importContacts);
    mapAction(ui_->SynctoPhone1, transfer, &TransferCommands::syncToPhone);
    mapAction(ui_->Snapshots1, snapshots_.get(), &SnapshotCommands::showSnapshots);
    mapAction(ui_->AutoBackup1, autoBackup_.get(), &AutoBackupCommands::configure);

    HelpCommands* help = help_.get();
    mapAction(ui_->HelpTopics1, help, &HelpCommands::showHelpTopics);
    mapAction(ui_->H1, help, &HelpCommands::H1Click);
    mapAction(ui_->Howtouse1, help, &HelpCommands::Howtouse1Click);
    mapAction(ui_->FAQ1, help, &HelpCommands::FAQ1Click);
    mapAction(ui_->About1, help, &HelpCommands::About1Click);

    connect(ui_->Quit1, &QAction::triggered, this, &QWidget::close);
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
    fitOnScreen();
    ui_->MainTree->BuildTree();
    webConfig_ = TGetWebUrlobj::Start();
    ShowPanel(MESSAGE_PANEL);
    storeCommands_->openStoreAtStart();
    autoBackup_->start();
    if (auto* app = TrvApplication::instance())
        app->setExceptionHandler(
            [this](QObject* sender, const std::exception& error) { SysErr(sender, error); });
}

// The first size fits the screen the window opens on (a small one gets it
// all, the status bar with the progress and Cancel included); a kept frame
// that no longer fits its screen (another one, a lower resolution) comes
// back onto it.
void TMainFrm::fitOnScreen() {
    QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    const QRect room = screen->availableGeometry();
    const QSize margins = frameGeometry().size() - size();
    const QRect frame = layoutRestored_ ? KeptOnScreen(room, frameGeometry())
                                        : CentredOnScreen(room, frameGeometry().size());
    if (frame == frameGeometry())
        return;
    resize(frame.size() - margins);
    move(frame.topLeft());
}

void TMainFrm::SaveWindowState() {
    WindowSettings::SaveLayout(*this, *ui_->MainSplitter, *ui_->DetailSplitter,
                               *ui_->MainDbGrid->horizontalHeader());
    browser().saveSelection();
}

void TMainFrm::SysErr(QObject* sender, const std::exception& error) {
    const QString what = trv::ErrorText(error);
    qCritical("Unexpected error in %s: %s", sender ? sender->metaObject()->className() : "?",
              qPrintable(what));
    outcome_->fail(tr("The last command failed."),
                   tr("The command could not be completed: %1").arg(what));
}

void TMainFrm::FormDestroy() {
    // A running transfer is cancelled and waited for: it borrows the client.
    // The automatic backup's flow shows on the transfer commands' strip.
    autoBackup_.reset();
    transfers_.reset();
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

void TMainFrm::showKeptMessages() {
    browser().ReloadData();
    ShowGuidePage(false);
    browser().selectSavedNode();
}

QString TMainFrm::StatusText() const {
    return outcome_->statusText();
}

QString TMainFrm::PasswordHintText() const {
    return storeCommands_->passwordHintText();
}

MessageBrowser& TMainFrm::browser() const {
    return *ui_->BrowsePage;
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
QTextEdit* TMainFrm::detailView() const {
    return ui_->smsMemo;
}
QTextBrowser* TMainFrm::guideBrowser() const {
    return ui_->GuildWebBrowser;
}
ConversationView* TMainFrm::conversationView() const {
    return ui_->ConversationList;
}
QPushButton* TMainFrm::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}
QAction* TMainFrm::action(const char* name) const {
    return findChild<QAction*>(QLatin1String(name));
}
TransferFlow& TMainFrm::transferFlow() {
    return transfers_->transferFlow();
}
ImportFlow& TMainFrm::importFlow() {
    return transfers_->importFlow();
}
TransferStatus* TMainFrm::transferStatus() const {
    return transfers_->transferStatus();
}
AutoBackup& TMainFrm::autoBackup() {
    return autoBackup_->autoBackup();
}
ConnectionCommands& TMainFrm::connectionCommands() {
    return transfers_->connectionCommands();
}

} // namespace trv
