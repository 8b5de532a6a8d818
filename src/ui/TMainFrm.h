#pragma once

#include "app/AppPaths.h"
#include "app/TGetWebUrlobj.h"
#include "store/StoreUnlock.h"
#include "ui/TreeNodeData.h"
#include "ui/UiPrompts.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>

namespace Ui {
class TMainFrm;
}

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTextBrowser;
class QToolButton;

namespace trv {

class Client;
class ConnectionCommands;
class ConversationView;
class MainQueryModel;
class MainTree;
class MessageList;
class Store;
class TransferFlow;
class ImportFlow;
struct ImportReport;
class TransferStatus;
struct MessageScope;
struct OutputList;
struct RestoreOutcome;

// The program's one main window: the folder and contact tree and the message
// panel side by side (splitters), or the guide page in their place while no
// messages are kept. Every command tells its outcome in the status bar and a
// failure in a warning box. Its handlers stay thin: the work lives in the
// libraries under src/.
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    // paths: the program's paths, computed at start-up.
    explicit TMainFrm(Paths paths, QWidget* parent = nullptr,
                      UiPrompts prompts = UiPrompts::Standard());
    ~TMainFrm() override;

    // The store connection the window owns (the working store or a backup).
    Store& store() { return *store_; }
    // The message list shared by the grid, Edit, Delete, Export and Print;
    // nullptr while it is closed.
    MessageList* MainQuery();
    // The row of the list that is current, -1 when there is none.
    int CurrentRow() const;
    UiPrompts& Prompts() { return prompts_; }
    const Paths& paths() const { return paths_; }

    // Rebuilds the contact nodes and the folder counts from the open store.
    void ReloadData();
    // Shows the guide page in place of the tree and the list, or takes it away.
    void ShowGuidePage(bool show);
    bool GuideShown() const;
    // Refills the list from the store; the grid shows its first row.
    void ApplyFilter(const TreeNodeData* node, const QString& keyword);
    // Fills the detail view from the current row.
    void ShowCurrentSms();
    // Chooses what the right-hand side shows; 1 is the message panel.
    void ShowPanel(int mode);
    int PanelMode() const { return panelMode_; }
    // The help address to open for a configured one.
    QString UrlWithFallback(const QString& address) const;

    // The application's exception handler once the window has been shown:
    // the failed command stops where it failed, the error is logged and
    // shown in a warning box.
    void SysErr(QObject* sender, const std::exception& error);
    // The status bar's outcome text.
    QString StatusText() const;
    // The status bar's standing hint that the store has only the built-in
    // password; empty when it has one of the user's.
    QString PasswordHintText() const;

    // Controls, by the names the form gives them.
    MainTree* mainTree() const;
    QTableView* mainDbGrid() const;
    QLineEdit* keywordEdit() const;
    QPlainTextEdit* detailView() const;
    QTextBrowser* guideBrowser() const;
    QPushButton* button(const char* name) const;
    QAction* action(const char* name) const;
    MainQueryModel* mainQueryModel() const { return model_; }
    ConversationView* conversationView() const;
    // The conversation is shown in place of the table.
    bool ConversationShown() const;
    TransferFlow& transferFlow() { return *flow_; }
    ImportFlow& importFlow() { return *import_; }
    TransferStatus* transferStatus() const { return transferStatus_; }
    Client& phoneClient() { return *client_; }
    ConnectionCommands& connectionCommands() { return *connection_; }

public Q_SLOTS:
    void QueryBtnClick();
    void DelBtnClick();
    void EditCurrentSms();
    void ExprotBtnClick();
    void PrintBtnClick();
    void B1Click();
    void L1Click();
    void H1Click();
    void Howtouse1Click();
    void FAQ1Click();
    void About1Click();
    void C1Click();
    void CheckDevices1Click();
    void LoadBtnClick();
    void ImportBtnClick();
    void ImportContactsClick();
    void SetName1Click();
    void ExportConversation1Click();
    // The thread and number of the contact chosen in the tree; nothing when
    // no contact is chosen.
    std::optional<std::pair<QString, QString>> FocusedContact();
    void SynctoPhone1Click();
    // The toggle: the list area shows the chosen contact's conversation or
    // the table.
    void Conversation1Click(bool on);
    // F3 and Shift+F3: the next or previous match in the conversation.
    void FindNext1Click();
    void FindPrevious1Click();
    void UndoLoad1Click();
    void StorePassword1Click();
    void FindClick();
    // A click on a column's header: sorts by Date, Number or Status,
    // ascending, then descending, then back to the order of loading.
    void SortClick(int section);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void setUpGrid();
    void connectHandlers();
    void MainTreeChange(const TreeNodeData* node);
    void MainQueryAfterScroll(int row);
    void DecrementTreeCounts();
    void OpenHelp(const QString& configured);
    OutputList ListedMessages();
    void setUpTransfers();
    void TransferBusyChanged(bool busy);
    void LoadDone();
    void ImportDone(const ImportReport& report);
    void TellUser(const QString& text);
    void Warn(const QString& text);
    void Say(const QString& text);
    void setUpActions();
    void OpenStoreAtStart();
    void ShowReplacedStore(const RestoreOutcome& outcome, QString text);
    void SelectSavedNode();
    void SaveWindowState();
    // Where a search looks, as the status bar says it ("in all folders").
    QString SearchPlace(const TreeNodeData* node) const;
    enum class Day { From, To };
    void connectDayFilter();
    // The day a ticked From or To box holds; none when unticked.
    std::optional<QDate> ChosenDay(Day day) const;
    QString ChosenDaysText() const;
    void SayFound(const QString& keyword, const QString& where);
    bool ListScope(const MessageScope& scope);
    void ShowSortIndicator();
    void StoreOpened();
    void UpdateCommands();
    // The user's answer to a password question, as the store's unlock takes it.
    PasswordAsker passwordAsker();
    void ShowPasswordHint();
    // Shows the chosen contact's conversation while the toggle is on (with
    // the keyword's matches marked), else the table.
    void ShowConversation(const QString& keyword);

    std::unique_ptr<Ui::TMainFrm> ui_;
    UiPrompts prompts_;
    const Paths paths_;
    Store* store_ = nullptr;                   // child QObject
    MainQueryModel* model_ = nullptr;          // child QObject
    QPointer<TGetWebUrlobj> webConfig_;        // deletes itself when done
    TransferStatus* transferStatus_ = nullptr; // child of the status bar
    QLabel* readOnlyLabel_ = nullptr;          // child of the status bar
    QLabel* passwordHint_ = nullptr;           // child of the status bar
    bool passwordTyped_ = false;               // the working store opened with a typed password
    // Declared in this order so they go in reverse: the flow (which waits
    // for a running worker) before the client the worker borrows.
    std::unique_ptr<Client> client_;
    std::unique_ptr<ConnectionCommands> connection_;
    std::unique_ptr<TransferFlow> flow_;
    std::unique_ptr<ImportFlow> import_;
    int panelMode_ = 0;
    bool shown_ = false;
    bool busy_ = false;           // a transfer or an import runs
    bool storeReadOnly_ = false;  // the open store cannot be written
    bool layoutRestored_ = false; // the saved layout, not the default
    qint32 listedKind_ = -1;      // the node listed last, -1 for none
    QString listedKey_;
    QMetaObject::Connection foundConnection_; // tells a search's count once it is complete
    static constexpr int DAY_PAUSE_MS = 400;  // a changed day is queried after this pause
    QTimer dayPause_;
};

} // namespace trv
