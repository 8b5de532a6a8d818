#pragma once

#include <QObject>
#include <QString>

class QAbstractItemModel;

namespace trv {

class CommandState;
class Store;

// Tells the command state what the window's messages allow: whether the list
// shows any, whether the store keeps any, and whether a load can be undone
// (a snapshot beside the working store). It looks again whenever the list is
// refilled or loses rows, whenever the tree's contacts are rebuilt (after a
// load, an import or a restore) and whenever the store opens or closes.
class CommandFacts : public QObject {
    Q_OBJECT
public:
    // All must outlive this object; workingPath is the working store's file.
    CommandFacts(CommandState& commands, Store& store, const QAbstractItemModel& list,
                 const QAbstractItemModel& tree, QString workingPath, QObject* parent = nullptr);

    void refresh();

private:
    bool storeHasMessages() const;

    CommandState& commands_;
    Store& store_;
    const QAbstractItemModel& list_;
    QString workingPath_;
};

} // namespace trv
