#pragma once

#include "app/AppPaths.h"
#include "app/TGetWebUrlobj.h"
#include "ui/UiPrompts.h"
#include "ui/browse/MessageBrowser.h"

#include <QMainWindow>
#include <QPointer>
#include <exception>
#include <memory>

namespace Ui {
class TMainFrm;
}

class QAction;
class QLineEdit;
class QTextEdit;
class QPushButton;
class QTableView;
class QTextBrowser;

namespace trv {

class AutoBackup;
class AutoBackupCommands;
class Client;
class CommandOutcome;
class CommandState;
class ConnectionCommands;
class ConversationView;
class HelpCommands;
class ImportFlow;
class MainQueryModel;
class MainTree;
class OutputCommands;
class SnapshotCommands;
class Store;
class StoreCommands;
class TransferCommands;
class TransferFlow;
class TransferStatus;

// The program's one main window: the folder and contact tree and the message
// panel side by side (the message browser), or the guide page in their place
// while no messages are kept. The window lays them out, owns the store, the
// phone client and the command objects, and maps each menu item and button
// to its command. Every command tells its outcome in the status bar and a
// failure in a warning box (CommandOutcome).
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    // paths: the program's paths, computed at start-up.
    explicit TMainFrm(Paths paths, QWidget* parent = nullptr,
                      UiPrompts prompts = UiPrompts::Standard());
    ~TMainFrm() override;

    // The store connection the window owns (the working store or a backup).
    Store& store() { return *store_; }
    UiPrompts& Prompts() { return prompts_; }
    const Paths& paths() const { return paths_; }
    MessageBrowser& browser() const;
    CommandState& commandState() { return *commands_; }
    const CommandOutcome& outcome() const { return *outcome_; }

    // The browser's list, as the window's own.
    MessageList* MainQuery() { return browser().MainQuery(); }
    int CurrentRow() const { return browser().CurrentRow(); }
    void ReloadData() { browser().ReloadData(); }
    void ApplyFilter(const TreeNodeData* node, const QString& keyword) {
        browser().ApplyFilter(node, keyword);
    }
    void ShowCurrentSms() { browser().ShowCurrentSms(); }
    void EditCurrentSms() { browser().EditCurrentSms(); }
    bool ConversationShown() const { return browser().ConversationShown(); }

    // Shows the guide page in place of the tree and the list, or takes it away.
    void ShowGuidePage(bool show);
    bool GuideShown() const;
    // The kept messages in place of the guide: the tree's counts read again
    // and the node listed last chosen again.
    void showKeptMessages();
    // Chooses what the right-hand side shows; 1 is the message panel.
    void ShowPanel(int mode);
    int PanelMode() const { return panelMode_; }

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
    QTextEdit* detailView() const;
    QTextBrowser* guideBrowser() const;
    QPushButton* button(const char* name) const;
    QAction* action(const char* name) const;
    MainQueryModel* mainQueryModel() const { return browser().model(); }
    ConversationView* conversationView() const;
    TransferFlow& transferFlow();
    ImportFlow& importFlow();
    TransferStatus* transferStatus() const;
    Client& phoneClient() { return *client_; }
    ConnectionCommands& connectionCommands();
    // The backup that runs when the chosen phone is plugged in.
    AutoBackup& autoBackup();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // Keeps the window's frame on the screen it opens on (see the .cpp).
    void fitOnScreen();
    void FormDestroy();
    void mapActions();
    void SaveWindowState();

    std::unique_ptr<Ui::TMainFrm> ui_;
    UiPrompts prompts_;
    const Paths paths_;
    Store* store_ = nullptr;            // child QObject
    CommandState* commands_ = nullptr;  // child QObject
    QPointer<TGetWebUrlobj> webConfig_; // deletes itself when done
    std::unique_ptr<CommandOutcome> outcome_;
    // Declared in this order so they go in reverse: the transfer commands
    // (whose flows wait for a running worker) before the client the worker
    // borrows.
    std::unique_ptr<Client> client_;
    std::unique_ptr<StoreCommands> storeCommands_;
    std::unique_ptr<TransferCommands> transfers_;
    std::unique_ptr<AutoBackupCommands> autoBackup_; // its flow borrows the client too
    std::unique_ptr<SnapshotCommands> snapshots_;
    std::unique_ptr<OutputCommands> output_;
    std::unique_ptr<HelpCommands> help_;
    int panelMode_ = 0;
    bool shown_ = false;
    bool layoutRestored_ = false; // the saved layout, not the default
};

} // namespace trv
