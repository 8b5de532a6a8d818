#include "ui/browse/MessageBrowser.h"

#include "import/ContactImport.h"
#include "store/ContactNames.h"
#include "store/EditHistory.h"
#include "store/ListedDates.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/TreeCounts.h"
#include "ui/CommandState.h"
#include "ui/HandlerBoundary.h"
#include "ui/OutcomeText.h"
#include "ui/TAddSmsFrm.h"
#include "ui/UiPrompts.h"
#include "ui/WindowSettings.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ConversationView.h"
#include "ui/browse/DayFilter.h"
#include "ui/browse/DetailText.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"
#include "ui/browse/MessageGrid.h"
#include "ui/browse/PaneShortcuts.h"
#include "ui/browse/TreeNodes.h"
#include "ui/browse/UndoActions.h"
#include "ui_TMainFrm.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace trv {

MessageBrowser::MessageBrowser(QWidget* parent) : QWidget(parent) {}

MessageBrowser::~MessageBrowser() = default;

void MessageBrowser::setUp(Ui::TMainFrm& form, Store& store, UiPrompts& prompts,
                           CommandState& commands) {
    form_ = &form;
    store_ = &store;
    prompts_ = &prompts;
    commands_ = &commands;
    model_ = new MainQueryModel(store, this);
    history_ = new EditHistory(this);
    model_->setHistory(history_);
    days_ = new DayFilter(form.FromCheck, form.FromDate, form.ToCheck, form.ToDate, this);
    days_->setListedDays([this]() -> std::optional<std::pair<QDate, QDate>> {
        try {
            if (model_->isOpen() && store_->isOpen())
                return ListedDays(store_->connection(), model_->list().recIds());
        } catch (const StoreError&) { // the box keeps its day
        }
        return std::nullopt;
    });
    setUpGrid();
    connectControls();
    for (QAction* item : {form.Edit1, form.Delete1})
        commands.add(item, CommandState::Rule::WritesStore, CommandState::Need::ListedMessages);
    commands.add(form.SetName1, CommandState::Rule::WritesStore);
    commands.add(form.DelBtn, CommandState::Rule::WritesStore, CommandState::Need::ListedMessages);
    connect(&commands, &CommandState::changed, model_,
            [this, &commands] { model_->setReadOnly(!commands.canWrite()); });
    SetUpUndoShortcuts(*form.Undo1, *form.Redo1);
    connect(history_, &EditHistory::changed, this, &MessageBrowser::updateUndoActions);
    connect(&commands, &CommandState::changed, this, &MessageBrowser::updateUndoActions);
    // The changes were made to the store that closes; another takes its place.
    connect(&store, &Store::aboutToClose, history_, &EditHistory::clear);
    updateUndoActions();
}

void MessageBrowser::fitColumns() {
    FitGridColumns(*form_->MainDbGrid);
}

void MessageBrowser::keepContentStretched() {
    KeepContentStretched(*form_->MainDbGrid->horizontalHeader());
}

void MessageBrowser::setUpGrid() {
    form_->MainDbGrid->setModel(model_);
    SetUpMessageGrid(*form_->MainDbGrid, *form_->smsMemo);
}

void MessageBrowser::restoreSortOrder() {
    model_->setOrder(WindowSettings::SortOrder());
    showSortIndicator();
}

// Shortcuts that act on the list work while the list has the focus, so
// Delete and Enter keep their meaning in the keyword box; the list's context
// menu offers the same commands.
void MessageBrowser::connectControls() {
    Ui::TMainFrm& form = *form_;
    form.Edit1->setShortcuts({Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2});
    form.Delete1->setShortcut(QKeySequence::Delete);
    // The list itself, not its children: Enter in the Date cell's own
    // editor commits the date.
    for (QAction* item : {form.Edit1, form.Delete1})
        item->setShortcutContext(Qt::WidgetShortcut);
    for (QAction* item : {form.Edit1, form.Delete1, form.Print1, form.Export1})
        form.MainDbGrid->addAction(item);
    form.ConversationBtn->setDefaultAction(form.Conversation1);
    AddPaneShortcuts(*window(), *form.MainTree, *form.ListStack);
    // A contact's context menu names its number and exports its conversation.
    form.MainTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    form.MainTree->addAction(form.SetName1);
    form.MainTree->addAction(form.ExportConversation1);
    // The detail shows the conversation's current message as it does the table's.
    connect(form.ConversationList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                showDetail(*form_->smsMemo,
                           form_->ConversationList->conversation()->detailText(current.row()));
            });
    connect(form.ConversationList, &ConversationView::linkActivated, this, [this](const QUrl& url) {
        if (!prompts_->openUrl(url))
            Q_EMIT status(tr("No program could open %1.").arg(url.toString()));
    });
    connect(form.MainTree, &MainTree::MainTreeChange, this,
            Guarded(this, &MessageBrowser::MainTreeChange));
    connect(form.QueryBtn, &QPushButton::clicked, this,
            Guarded(this, &MessageBrowser::QueryBtnClick));
    // Enter in the keyword box clicks Query; the key goes no further.
    connect(form.KeywordEdit, &QLineEdit::returnPressed, form.QueryBtn, &QPushButton::click);
    // Other days: the same node and keyword are listed within them.
    connect(days_, &DayFilter::changed, this, [this] {
        RunGuarded(this, [this] {
            listing_.setDays(days_->span(), days_->text());
            if (listing_.isSet())
                showListing();
        });
    });
    connect(form.DelBtn, &QPushButton::clicked, this, Guarded(this, &MessageBrowser::DelBtnClick));
    // A double click anywhere in the grid edits the current message.
    form.MainDbGrid->viewport()->installEventFilter(this);
    // A click on a data cell shows its message, also on the current row.
    connect(form.MainDbGrid, &QTableView::clicked, this,
            Guarded(this, &MessageBrowser::ShowCurrentSms));
    connect(form.MainDbGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { MainQueryAfterScroll(current.row()); });
    connect(model_, &MainQueryModel::readFailed, this, [this](const QString& message) {
        Q_EMIT status(tr("Some messages could not be read: %1").arg(message));
    });
    connect(store_, &Store::aboutToClose, model_, &MainQueryModel::close);
    connect(store_, &Store::aboutToClose, form.ConversationList, &ConversationView::close);
    connect(form.MainDbGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Guarded(this, &MessageBrowser::sortBy));
}

void MessageBrowser::releaseForm() {
    if (form_)
        form_->MainDbGrid->viewport()->removeEventFilter(this);
    form_ = nullptr;
}

bool MessageBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (form_ && watched == form_->MainDbGrid->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded(this, [this] { EditCurrentSms(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MessageBrowser::selectSavedNode() {
    MainTree* tree = form_->MainTree;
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
        MainTreeChange(MainTree::NodeData(chosen));
}

void MessageBrowser::saveSelection() const {
    if (listedKind_ >= 0)
        WindowSettings::SaveSelectedNode(listedKind_, listedKey_);
}

void MessageBrowser::ReloadData() {
    if (!store_->isOpen())
        return;
    MainTree* tree = form_->MainTree;
    // A count the store refuses ends the reload where it failed; the tree
    // keeps what it showed and the status bar says why.
    try {
        TreeCounts counts = ReadTreeCounts(*store_);
        if (tree->ContactsNode()) {
            tree->SetContacts({});
            tree->SetContacts(counts.contacts, ReadContactNames(store_->connection()));
        }
        if (tree->FoldersNode())
            tree->SetFolderCounts(counts.folders);
    } catch (const StoreError& error) {
        Q_EMIT status(
            tr("The folder and contact counts could not be read: %1").arg(error.message()));
        return;
    }
    tree->viewport()->update();
}

void MessageBrowser::MainTreeChange(const TreeNodeData* node) {
    // Remembered by kind and key: the tree's items are rebuilt by a reload.
    listedKind_ = node->kind;
    listedKey_ = node->key;
    ApplyFilter(node, {});
}

void MessageBrowser::ApplyFilter(const TreeNodeData* node, const QString& keyword) {
    listing_.search(node, form_->MainTree->captionOf(node), keyword);
    listing_.setDays(days_->span(), days_->text());
    showListing();
}

void MessageBrowser::showListing() {
    form_->KeywordEdit->setText(listing_.keyword());
    if (!store_->isOpen() || !listScope(listing_.scope()))
        return;
    showConversation(listing_.keyword());
    sayListed();
}

bool MessageBrowser::listScope(const MessageScope& scope) {
    // A search still filling in is not reported once another list replaces it.
    disconnect(foundConnection_);
    try {
        model_->ApplyFilter(scope);
    } catch (const StoreError& error) {
        ShowCurrentSms();
        Q_EMIT status(tr("The messages could not be listed: %1").arg(error.message()));
        return false;
    }
    if (model_->rowCount() > 0)
        form_->MainDbGrid->setCurrentIndex(model_->index(0, 0));
    else
        ShowCurrentSms(); // nothing listed: the detail shows nothing either
    return true;
}

void MessageBrowser::sortBy(int section) {
    const std::optional<MessageOrder::Column> column = MainQueryModel::sortColumnOf(section);
    if (!column) {
        showSortIndicator(); // the header moved it on the click
        return;
    }
    const MessageOrder order = model_->order().clicked(*column);
    model_->setOrder(order);
    showSortIndicator();
    WindowSettings::SaveSortOrder(order);
    if (store_->isOpen() && model_->isOpen() && !listScope(model_->scope()))
        return;
    const QString name = model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    if (!order.sorted())
        Q_EMIT status(tr("Listed in the order the messages were loaded."));
    else if (order.descending)
        Q_EMIT status(tr("Sorted by %1, descending.").arg(name));
    else
        Q_EMIT status(tr("Sorted by %1, ascending.").arg(name));
}

void MessageBrowser::showSortIndicator() {
    ShowSortIndicator(*form_->MainDbGrid->horizontalHeader(), model_->order());
}

// Query searches the focused node; the tree's selection moves to it, so the
// tree marks the node the list shows.
void MessageBrowser::QueryBtnClick() {
    QTreeWidgetItem* focused = form_->MainTree->FocusedNode();
    form_->MainTree->selectQuietly(focused);
    if (const TreeNodeData* node = MainTree::NodeData(focused)) {
        listedKind_ = node->kind;
        listedKey_ = node->key;
    }
    ApplyFilter(MainTree::NodeData(focused), form_->KeywordEdit->text());
}

void MessageBrowser::sayListed() {
    if (!model_->isOpen())
        return;
    if (model_->isComplete()) {
        Q_EMIT status(listing_.statusText(model_->rowCount()));
        return;
    }
    // The first matches are listed; the count is told once all are.
    Q_EMIT status(listing_.searchingText());
    foundConnection_ = connect(model_, &MainQueryModel::listComplete, this, [this] {
        disconnect(foundConnection_);
        Q_EMIT status(listing_.statusText(model_->rowCount()));
    });
}

void MessageBrowser::toggleConversation(bool) {
    showConversation(listing_.keyword());
}

void MessageBrowser::showConversation(const QString& keyword) {
    const auto contact = focusedContact();
    QAction* toggle = form_->Conversation1;
    toggle->setEnabled(contact.has_value());
    ConversationView* view = form_->ConversationList;
    if (!contact || !toggle->isChecked()) {
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(false);
        view->close();
        form_->ListStack->setCurrentWidget(form_->MainDbGrid);
        ShowCurrentSms();
        return;
    }
    form_->ListStack->setCurrentWidget(view);
    try {
        view->open(store_->connection(), contact->second, keyword);
    } catch (const StoreError& error) {
        Q_EMIT status(tr("The conversation could not be read: %1").arg(error.message()));
    }
}

bool MessageBrowser::ConversationShown() const {
    return form_->ListStack->currentWidget() == form_->ConversationList;
}

void MessageBrowser::findNext() {
    if (ConversationShown() && !form_->ConversationList->findHit(true))
        Q_EMIT status(tr("No more matches."));
}

void MessageBrowser::findPrevious() {
    if (ConversationShown() && !form_->ConversationList->findHit(false))
        Q_EMIT status(tr("No more matches."));
}

void MessageBrowser::focusKeyword() {
    form_->KeywordEdit->setFocus(Qt::ShortcutFocusReason);
    form_->KeywordEdit->selectAll();
}

void MessageBrowser::MainQueryAfterScroll(int row) {
    model_->setIndicatorRow(row);
    ShowCurrentSms();
}

void MessageBrowser::ShowCurrentSms() {
    showDetail(*form_->smsMemo, model_->detailOf(CurrentRow()));
}

int MessageBrowser::CurrentRow() const {
    const QModelIndex current = form_->MainDbGrid->currentIndex();
    return current.isValid() && model_->isOpen() ? current.row() : -1;
}

MessageList* MessageBrowser::MainQuery() {
    return model_->isOpen() ? &model_->list() : nullptr;
}

OutputList MessageBrowser::listedMessages() {
    MessageList* list = MainQuery();
    if (!list || !store_->isOpen())
        return {};
    // No row hook: export and print leave the selection where it is.
    return OutputList{&store_->connection(), list->recIds(), {}, listing_.description()};
}

void MessageBrowser::EditCurrentSms() {
    if (!form_->Edit1->isEnabled()) // a transfer runs, or the store is read-only
        return;
    const int row = CurrentRow();
    const MessageRow* message = model_->message(row);
    if (!message)
        return;
    TAddSmsFrm editor(window());
    editor.setMessage(message->address, message->dateStr, message->body);
    if (prompts_->runDialog(editor) != QDialog::Accepted)
        return;
    model_->setBody(row, editor.body());
    ShowCurrentSms();
    Q_EMIT status(listing_.afterChange(tr("Saved the edited message."), model_->rowCount()));
}

void MessageBrowser::DelBtnClick() {
    if (!model_->isOpen() || !form_->Delete1->isEnabled())
        return;
    const int row = CurrentRow();
    if (row < 0 || row >= model_->rowCount())
        return;
    if (!prompts_->confirmDelete(window(), 1))
        return;
    DecrementTreeCounts();
    model_->removeMessage(row);
    // The next message takes the deleted one's place, marked and selected.
    selectRow(std::min(row, model_->rowCount() - 1));
    ShowCurrentSms();
    Q_EMIT status(listing_.afterChange(tr("Deleted 1 message."), model_->rowCount()));
}

void MessageBrowser::selectRow(int row) {
    QTableView* grid = form_->MainDbGrid;
    if (row < 0) {
        grid->selectionModel()->clear();
        model_->setIndicatorRow(-1);
        return;
    }
    grid->selectionModel()->setCurrentIndex(
        model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model_->setIndicatorRow(row);
}

void MessageBrowser::undo() {
    if (!form_->Undo1->isEnabled() || !store_->isOpen())
        return;
    applyHistory(&EditHistory::undo, tr("Undone: %1."), tr("Nothing was undone: %1"));
}

void MessageBrowser::redo() {
    if (!form_->Redo1->isEnabled() || !store_->isOpen())
        return;
    applyHistory(&EditHistory::redo, tr("Redone: %1."), tr("Nothing was redone: %1"));
}

void MessageBrowser::applyHistory(const UndoableChange* (EditHistory::*step)(Connection&),
                                  const QString& done, const QString& refused) {
    try {
        if (const UndoableChange* change = (history_->*step)(store_->connection())) {
            showChanged(*change);
            Q_EMIT status(
                listing_.afterChange(done.arg(change->description()), model_->rowCount()));
        }
    } catch (const StoreError& error) {
        Q_EMIT status(refused.arg(error.message()));
    }
}

void MessageBrowser::showChanged(const UndoableChange& change) {
    const int kept = CurrentRow();
    ReloadData();
    if (!model_->isOpen() || !listScope(model_->scope()))
        return;
    selectRow(FirstChangedRow(model_->list().recIds(), change.recIds(),
                              std::min(kept, model_->rowCount() - 1)));
    ShowCurrentSms();
}

void MessageBrowser::updateUndoActions() {
    if (!form_) // the window is going
        return;
    ShowUndoState(*form_->Undo1, *form_->Redo1, *history_, commands_->canWrite());
}

void MessageBrowser::DecrementTreeCounts() {
    const MessageRow* message = model_->message(CurrentRow());
    if (!message)
        return;
    form_->MainTree->DecrementTreeCounts(message->typeTag, message->threadId);
}

std::optional<std::pair<QString, QString>> MessageBrowser::focusedContact() {
    const std::optional<TreeNodeData>& node = listing_.node();
    if (!node || !IsContactKind(node->kind) || !store_->isOpen())
        return std::nullopt;
    const QString number = ThreadAddress(store_->connection(), node->key);
    if (number.isEmpty())
        return std::nullopt;
    return std::pair(node->key, number);
}

void MessageBrowser::nameContact() {
    const auto contact = focusedContact();
    if (!contact) {
        Q_EMIT status(tr("Choose a contact to name first."));
        return;
    }
    const auto& [thread, number] = *contact;
    const std::optional<QString> name = prompts_->contactName(
        window(), number, ReadContactNames(store_->connection()).nameOf(number));
    if (!name)
        return;
    SetContactName(store_->connection(), number, name->simplified());
    ReloadData();
    // Emptying the contacts moved the selection: the named contact is chosen again.
    listedKind_ = KIND_FIRST_CONTACT;
    listedKey_ = thread;
    selectSavedNode();
}

} // namespace trv
