#include "ui/CommandFacts.h"

#include "store/Connection.h"
#include "store/Statement.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoreSnapshots.h"
#include "ui/CommandState.h"

#include <QAbstractItemModel>

namespace trv {

CommandFacts::CommandFacts(CommandState& commands, Store& store, const QAbstractItemModel& list,
                           const QAbstractItemModel& tree, QString workingPath, QObject* parent)
    : QObject(parent), commands_(commands), store_(store), list_(list),
      workingPath_(std::move(workingPath)) {
    connect(&list, &QAbstractItemModel::modelReset, this, &CommandFacts::refresh);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &CommandFacts::refresh);
    // Rows that come in as the list is scrolled only add to what it shows.
    connect(&list, &QAbstractItemModel::rowsInserted, this,
            [this] { commands_.setListedMessages(list_.rowCount() > 0); });
    connect(&tree, &QAbstractItemModel::rowsInserted, this, &CommandFacts::refresh);
    connect(&tree, &QAbstractItemModel::rowsRemoved, this, &CommandFacts::refresh);
    connect(&store, &Store::opened, this, &CommandFacts::refresh);
    // Queued: the store is still open while it says it is about to close.
    connect(&store, &Store::aboutToClose, this, &CommandFacts::refresh, Qt::QueuedConnection);
    refresh();
}

void CommandFacts::refresh() {
    commands_.setListedMessages(store_.isOpen() && list_.rowCount() > 0);
    commands_.setStoredMessages(storeHasMessages());
    commands_.setLoadToUndo(!StoreSnapshots::Beside(workingPath_).newestToUndo().isEmpty());
}

bool CommandFacts::storeHasMessages() const {
    if (!store_.isOpen())
        return false;
    try {
        Statement any =
            store_.connection().prepare(QStringLiteral("select exists (select 1 from SmsTable)"));
        return any.step() && any.int64(0) != 0;
    } catch (const StoreError&) {
        return false; // a store that cannot be read offers nothing to back up
    }
}

} // namespace trv
