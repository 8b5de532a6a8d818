#include "ui/TMainFrm.h"

#include "app/AppConstants.h"
#include "app/AppPaths.h"
#include "app/Error.h"
#include "app/OpenInBrowser.h"
#include "app/Settings.h"
#include "app/UFun.h"
#include "app/WebConfig.h"
#include "import/ImportFlow.h"
#include "import/ImportFormat.h"
#include "link/Client.h"
#include "output/OutputList.h"
#include "store/ContactNames.h"
#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"
#include "transfer/TransferFlow.h"
#include "ui/MainQueryModel.h"
#include "ui/MainTree.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TransferStatus.h"
#include "ui/TreeNodes.h"
#include "ui/TrvApplication.h"
#include "ui/connect/ConnectionCommands.h"
#include "ui/report/OutputCommands.h"
#include "ui_TMainFrm.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>

// The resources live in a static library; make sure they are linked in.
static void InitUiResources() {
    Q_INIT_RESOURCE(TrvUi);
}

namespace trv {
namespace {

// The client area under the menu bar, in pixels at 96 dots per inch.
constexpr int CLIENT_WIDTH = 896;
constexpr int CLIENT_HEIGHT = 559;
constexpr int FONT_PIXELS = 11;
constexpr int COLUMN_WIDTHS[MainQueryModel::ColumnCount] = {40, 97, 348, 128};
constexpr int INDICATOR_WIDTH = 12;
constexpr int MESSAGE_PANEL = 1;
const QColor kSelectedCell(48, 107, 197);
// The setting that remembers where the last imported backup was.
const QString IMPORT_FOLDER_KEY = QStringLiteral("ImportFolder");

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
    // Fixed size, minimise but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    centralWidget()->setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    model_ = new MainQueryModel(*store_, this);
    setUpGrid();
    setUpTransfers();
    connectHandlers();
    ui_->MainPan->hide();
    ui_->WebPan->hide();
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
    for (int c = 0; c < MainQueryModel::ColumnCount; ++c)
        grid->setColumnWidth(c, COLUMN_WIDTHS[c]);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setFixedWidth(INDICATOR_WIDTH);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(FONT_PIXELS);
    grid->horizontalHeader()->setFont(title);
    QPalette p = grid->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, kSelectedCell);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    grid->setPalette(p);
    ui_->smsMemo->setBackgroundRole(QPalette::Button);
    QPalette memo = ui_->smsMemo->palette();
    memo.setColor(QPalette::Base, memo.color(QPalette::Button));
    ui_->smsMemo->setPalette(memo);
}

void TMainFrm::connectHandlers() {
    connect(ui_->MainTree, &MainTree::MainTreeChange, this, &TMainFrm::MainTreeChange);
    connect(ui_->QueryBtn, &QPushButton::clicked, this, &TMainFrm::QueryBtnClick);
    // Enter in the keyword box clicks Query; the key goes no further.
    connect(ui_->KeywordEdit, &QLineEdit::returnPressed, ui_->QueryBtn, &QPushButton::click);
    connect(ui_->DelBtn, &QPushButton::clicked, this, &TMainFrm::DelBtnClick);
    connect(ui_->ExprotBtn, &QPushButton::clicked, this, &TMainFrm::ExprotBtnClick);
    connect(ui_->PrintBtn, &QPushButton::clicked, this, &TMainFrm::PrintBtnClick);
    // A double click anywhere in the grid edits the current message.
    ui_->MainDbGrid->viewport()->installEventFilter(this);
    // A click on a data cell shows its message, also on the current row.
    connect(ui_->MainDbGrid, &QTableView::clicked, this, &TMainFrm::ShowCurrentSms);
    connect(ui_->MainDbGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { MainQueryAfterScroll(current.row()); });
    connect(store_, &Store::aboutToClose, model_, &MainQueryModel::close);
    connect(ui_->Backup1, &QAction::triggered, this, &TMainFrm::B1Click);
    connect(ui_->LoadFromBackup1, &QAction::triggered, this, &TMainFrm::L1Click);
    connect(ui_->H1, &QAction::triggered, this, &TMainFrm::H1Click);
    connect(ui_->Howtouse1, &QAction::triggered, this, &TMainFrm::Howtouse1Click);
    connect(ui_->FAQ1, &QAction::triggered, this, &TMainFrm::FAQ1Click);
    connect(ui_->About1, &QAction::triggered, this, &TMainFrm::About1Click);
    connect(ui_->C1, &QAction::triggered, this, &TMainFrm::C1Click);
    connect(ui_->CheckDevices1, &QAction::triggered, this, &TMainFrm::CheckDevices1Click);
    connect(ui_->LoadBtn, &QAction::triggered, this, &TMainFrm::LoadBtnClick);
    connect(ui_->ImportBtn, &QAction::triggered, this, &TMainFrm::ImportBtnClick);
    connect(ui_->SynctoPhone1, &QAction::triggered, this, &TMainFrm::SynctoPhone1Click);
}

void TMainFrm::setUpTransfers() {
    connection_ = std::make_unique<ConnectionCommands>(*client_, paths_, this);
    connection_->setFaqOpener([] { OpenInBrowser(FaqPageUrl()); });
    connection_->setMessenger([this](QWidget*, const QString& text) { TellUser(text); });
    flow_ = std::make_unique<TransferFlow>(*store_, *client_, paths_,
                                           [this] { connection_->ConnectViaUsbForward(); });
    transferStatus_ = new TransferStatus(statusBar());
    statusBar()->addWidget(transferStatus_, 1);
    statusBar()->setSizeGripEnabled(false);
    connect(transferStatus_, &TransferStatus::cancelRequested, flow_.get(), &TransferFlow::cancel);
    connect(flow_.get(), &TransferFlow::progress, transferStatus_, &TransferStatus::setProgress);
    connect(flow_.get(), &TransferFlow::busyChanged, this, &TMainFrm::TransferBusyChanged);
    connect(flow_.get(), &TransferFlow::loadDone, this, &TMainFrm::LoadDone);
    connect(flow_.get(), &TransferFlow::syncDone, this,
            [this] { TellUser(tr("Synchronization Finishes")); });
    connect(flow_.get(), &TransferFlow::loadFailed, this, &TMainFrm::TellUser);
    connect(flow_.get(), &TransferFlow::syncFailed, this, &TMainFrm::TellUser);
    // An import shares the strip, the Cancel button and the one-at-a-time rule.
    import_ = std::make_unique<ImportFlow>();
    connect(transferStatus_, &TransferStatus::cancelRequested, import_.get(), &ImportFlow::cancel);
    connect(import_.get(), &ImportFlow::progress, transferStatus_, &TransferStatus::setProgress);
    connect(import_.get(), &ImportFlow::busyChanged, this, &TMainFrm::TransferBusyChanged);
    connect(import_.get(), &ImportFlow::finished, this, &TMainFrm::ImportDone);
    connect(import_.get(), &ImportFlow::failed, this, &TMainFrm::TellUser);
    for (QAction* item : {ui_->C1, ui_->CheckDevices1, ui_->LoadBtn, ui_->SynctoPhone1})
        item->setEnabled(true);
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->MainDbGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        EditCurrentSms();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainFrm::FormCreate() {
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
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    ui_->MainTree->BuildTree();
    webConfig_ = TGetWebUrlobj::Start();
    ShowPanel(MESSAGE_PANEL);
    ShowGuidePage(true);
    if (auto* app = TrvApplication::instance())
        app->setExceptionHandler(
            [this](QObject* sender, const std::exception& error) { SysErr(sender, error); });
}

void TMainFrm::SysErr(QObject*, const std::exception&) {}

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
    QMainWindow::closeEvent(event);
}

void TMainFrm::ShowPanel(int mode) {
    if (mode == panelMode_)
        return;
    panelMode_ = mode;
    ui_->MainPan->hide();
    if (mode == MESSAGE_PANEL)
        ui_->MainPan->show();
}

void TMainFrm::ShowGuidePage(bool show) {
    if (show) {
        ui_->WebPan->raise();
        ui_->WebPan->show();
        ui_->GuildWebBrowser->setSource(QUrl(GuidePageUrl()));
    } else {
        ui_->GuildWebBrowser->setSource(QUrl(QStringLiteral("about:")));
        ui_->WebPan->lower();
        ui_->WebPan->hide();
    }
}

bool TMainFrm::GuideShown() const {
    return ui_->WebPan->isVisible();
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
    ApplyFilter(node, {});
}

void TMainFrm::ApplyFilter(const TreeNodeData* node, const QString& keyword) {
    if (!store_->isOpen())
        return;
    try {
        model_->ApplyFilter(ScopeOf(node, keyword));
    } catch (const StoreError&) {
        return; // the list stays closed and empty
    }
    if (model_->rowCount() > 0)
        ui_->MainDbGrid->setCurrentIndex(model_->index(0, 0));
}

void TMainFrm::QueryBtnClick() {
    ApplyFilter(MainTree::NodeData(ui_->MainTree->FocusedNode()), ui_->KeywordEdit->text());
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
    if (flow_ && flow_->isBusy())
        return;
    const int row = CurrentRow();
    const MessageRow* message = model_->message(row);
    if (!message)
        return;
    TAddSmsFrm editor(this);
    editor.setMessage(message->address, message->dateStr, message->body);
    if (prompts_.runDialog(editor) == QDialog::Accepted)
        model_->setBody(row, editor.body());
}

void TMainFrm::DelBtnClick() {
    if (!model_->isOpen() || flow_->isBusy())
        return;
    if (!prompts_.confirmDelete(this))
        return;
    const int row = CurrentRow();
    if (row < 0 || row >= model_->rowCount())
        return;
    DecrementTreeCounts();
    model_->removeMessage(row);
    ShowCurrentSms();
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
    // Always the working file, also while a restored backup is open.
    BackupStoreFile(paths_.dbFilePath, ForceExtension(chosen, QLatin1String(BACKUP_EXT)),
                    store_->key());
}

void TMainFrm::L1Click() {
    const QString chosen = prompts_.backupOpenName(this, BackupFilterText());
    if (chosen.isEmpty())
        return;
    OpenDatabaseFile(*store_, chosen);
    ReloadData();
    ShowGuidePage(false);
}

QString TMainFrm::UrlWithFallback(const QString& address) const {
    return trv::UrlWithFallback(address);
}

void TMainFrm::OpenHelp(const QString& configured) {
    prompts_.openUrl(QUrl(UrlWithFallback(configured)));
}

void TMainFrm::H1Click() {
    OpenHelp(SiteUrl());
}
void TMainFrm::Howtouse1Click() {
    OpenHelp(HelpUrl());
}
void TMainFrm::FAQ1Click() {
    OpenHelp(FaqUrl());
}
void TMainFrm::About1Click() {
    OpenHelp(SiteUrl());
}

OutputList TMainFrm::ListedMessages() {
    MessageList* list = MainQuery();
    if (!list || !store_->isOpen())
        return {};
    return OutputList{&store_->connection(), list->recIds(), [this](qsizetype row) {
                          ui_->MainDbGrid->setCurrentIndex(model_->index(int(row), 0));
                      }};
}

void TMainFrm::ExprotBtnClick() {
    // A failed export is told: the user must not take a missing or partial
    // file for a written one.
    try {
        trv::ExprotBtnClick(this, ListedMessages());
    } catch (const std::exception& error) {
        TellUser(tr("Export failed: %1").arg(trv::ErrorText(error)));
    }
}

void TMainFrm::PrintBtnClick() {
    trv::PrintBtnClick(this, ListedMessages(), paths_.outputDir);
}

void TMainFrm::C1Click() {
    connection_->C1Click();
}

void TMainFrm::CheckDevices1Click() {
    // The store stays closed until a load opens it again.
    if (store_->isOpen())
        store_->close();
    connection_->CheckDevices1Click();
}

void TMainFrm::LoadBtnClick() {
    if (flow_->LoadFromPhone(paths_.dbFilePath) == TransferFlow::Start::NoPhone)
        TellUser(TransferFlow::NoPhoneText());
}

void TMainFrm::ImportBtnClick() {
    if (flow_->isBusy() || import_->isBusy())
        return;
    const auto settings = OpenSettings();
    const QString path = prompts_.importFileName(this, ImportFileFilters(),
                                                 settings->value(IMPORT_FOLDER_KEY).toString());
    if (path.isEmpty())
        return;
    settings->setValue(IMPORT_FOLDER_KEY, QFileInfo(path).absolutePath());
    import_->start(path, store_->isOpen() ? store_->filePath() : paths_.dbFilePath, store_->key());
}

void TMainFrm::ImportDone(const ImportReport& report) {
    if (!store_->isOpen())
        OpenDatabaseFile(*store_, paths_.dbFilePath);
    ReloadData();
    ShowGuidePage(false);
    TellUser(report.text());
}

void TMainFrm::SynctoPhone1Click() {
    if (flow_->SyncToPhone() == TransferFlow::Start::NoPhone)
        TellUser(TransferFlow::NoPhoneText());
}

void TMainFrm::LoadDone() {
    ReloadData();
    ShowGuidePage(false);
}

void TMainFrm::TellUser(const QString& text) {
    prompts_.inform(this, QString::fromLatin1(APP_TITLE), text);
}

// One transfer at a time: while one runs, the commands that would start
// another, change the connection or write the store are off. Browsing,
// search, export and print stay.
void TMainFrm::TransferBusyChanged(bool busy) {
    for (QAction* item : {ui_->LoadBtn, ui_->ImportBtn, ui_->SynctoPhone1, ui_->C1,
                          ui_->CheckDevices1, ui_->Backup1, ui_->LoadFromBackup1})
        item->setEnabled(!busy);
    ui_->DelBtn->setEnabled(!busy);
    model_->setReadOnly(busy);
    if (busy)
        transferStatus_->begin(QString());
    else
        transferStatus_->end();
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
