#pragma once

#include "output/OutputList.h"
#include "ui/browse/ListingState.h"
#include "ui/browse/TreeNodeData.h"

#include <QMetaObject>
#include <QWidget>
#include <optional>
#include <utility>

namespace Ui {
class TMainFrm;
}

namespace trv {

class CommandState;
class Connection;
class DayFilter;
class EditHistory;
class MainQueryModel;
class MessageList;
class Store;
struct MessageScope;
class UndoableChange;
struct UiPrompts;

// The message page of the main window: the folder and contact tree, the
// message list (a table, or the chosen contact's conversation in its place),
// the detail view and the day filter. It lists, sorts, searches, finds,
// shows, edits, deletes and names what the store holds, and tells each
// outcome by status(). The window's form lays it out; setUp() takes the
// form's controls and actions.
class MessageBrowser : public QWidget {
    Q_OBJECT
public:
    explicit MessageBrowser(QWidget* parent = nullptr);
    ~MessageBrowser() override;

    // Wires the form's controls and registers the commands that write the
    // store. All must outlive this object.
    void setUp(Ui::TMainFrm& form, Store& store, UiPrompts& prompts, CommandState& commands);
    // The window's form is about to go (it dies before the widgets it names):
    // nothing here reaches into it from then on.
    void releaseForm();
    // Status, Number and Date as wide as their texts in the grid's font and
    // language; Content stretches over the rest.
    void fitColumns();
    // Content stretches again after a saved header state (which brings the
    // user's widths back, and an older build's resize modes) is restored.
    void keepContentStretched();

    // The list's order as the last run left it, after the window restored
    // the grid's header.
    void restoreSortOrder();

    MainQueryModel* model() const { return model_; }
    // The edits and deletes of this run, for Undo and Redo.
    EditHistory& history() const { return *history_; }
    // The message list shared by the grid, Edit, Delete, Export and Print;
    // nullptr while it is closed.
    MessageList* MainQuery();
    // The row of the list that is current, -1 when there is none.
    int CurrentRow() const;
    // The listed messages as Export and Print take them; closed while the
    // list is.
    OutputList listedMessages();
    // The conversation is shown in place of the table.
    bool ConversationShown() const;
    // The thread and number of the contact chosen in the tree; nothing when
    // no contact is chosen.
    std::optional<std::pair<QString, QString>> focusedContact();

    // Rebuilds the contact nodes and the folder counts from the open store.
    void ReloadData();
    // The node the list was filtered by (in this run, else in the last one),
    // else the Inbox, is chosen and listed again.
    void selectSavedNode();
    // Keeps the listed node for the next start.
    void saveSelection() const;
    // Lists node searched for keyword (empty: the node's messages) within
    // the chosen days; the grid shows its first row, the keyword box the
    // keyword and the status bar what is listed.
    void ApplyFilter(const TreeNodeData* node, const QString& keyword);
    // What the list shows.
    const ListingState& listing() const { return listing_; }
    // Fills the detail view from the current row.
    void ShowCurrentSms();

public Q_SLOTS:
    void QueryBtnClick();
    void DelBtnClick();
    void EditCurrentSms();
    // Takes back the last edit or delete, or makes the last one taken back
    // again; the list shows its message.
    void undo();
    void redo();
    // Names the chosen contact's number.
    void nameContact();
    // The toggle: the list area shows the chosen contact's conversation or
    // the table.
    void toggleConversation(bool on);
    // F3 and Shift+F3: the next or previous match in the conversation.
    void findNext();
    void findPrevious();
    // Ctrl+F: the keyword box, its text selected.
    void focusKeyword();
    // A click on a column's header: sorts by Date, Number or Status,
    // ascending, then descending, then back to the order of loading.
    void sortBy(int section);

Q_SIGNALS:
    // A command's outcome, for the status bar.
    void status(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    void connectControls();
    void MainTreeChange(const TreeNodeData* node);
    void MainQueryAfterScroll(int row);
    void DecrementTreeCounts();
    // Runs an undo or a redo and tells what it did (done) or why not (refused).
    void applyHistory(const UndoableChange* (EditHistory::*step)(Connection&), const QString& done,
                      const QString& refused);
    // The rows and counts again after an undo or redo, the change's message current.
    void showChanged(const UndoableChange& change);
    // Makes row current and selected, the indicator beside it.
    void selectRow(int row);
    // Undo and Redo are on while there is something to take back or make
    // again and the store may be written; their captions say what.
    void updateUndoActions();
    // Fills the list, the keyword box and the status bar from listing_.
    void showListing();
    // The status bar's line for the list, once it is complete.
    void sayListed();
    // False when the store refused: the list stays closed and empty.
    bool listScope(const MessageScope& scope);
    void showSortIndicator();
    // Shows the chosen contact's conversation while the toggle is on (with
    // the keyword's matches marked), else the table.
    void showConversation(const QString& keyword);

    Ui::TMainFrm* form_ = nullptr;
    Store* store_ = nullptr;
    UiPrompts* prompts_ = nullptr;
    MainQueryModel* model_ = nullptr; // child QObject
    DayFilter* days_ = nullptr;       // child QObject
    EditHistory* history_ = nullptr;  // child QObject
    CommandState* commands_ = nullptr;
    qint32 listedKind_ = -1; // the node listed last, -1 for none
    QString listedKey_;
    ListingState listing_;
    QMetaObject::Connection foundConnection_; // tells a search's count once it is complete
};

} // namespace trv
