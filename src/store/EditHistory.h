#pragma once

#include "store/UndoableChange.h"

#include <QObject>
#include <vector>

namespace trv {

// The edits and deletes made since the program started, for Undo and Redo:
// a stack of changes and the place in it. A new change after an undo drops
// the changes that were undone. Used on the thread that owns the store's
// connection.
class EditHistory : public QObject {
    Q_OBJECT
public:
    explicit EditHistory(QObject* parent = nullptr);

    // A change already made to the store.
    void push(UndoableChange change);
    bool canUndo() const { return next_ > 0; }
    bool canRedo() const { return next_ < changes_.size(); }
    // What Undo and Redo would take back or make again; empty when nothing.
    QString undoDescription() const;
    QString redoDescription() const;
    // Take back the last change made, or make the last one undone again; the
    // change it applied, or nullptr when there was none. On a store error the
    // place stays where it was and the error goes on.
    const UndoableChange* undo(Connection& connection);
    const UndoableChange* redo(Connection& connection);
    // Forgets every change: the store they were made to is gone.
    void clear();

Q_SIGNALS:
    // What can be undone or redone changed.
    void changed();

private:
    std::vector<UndoableChange> changes_;
    size_t next_ = 0; // changes_[0, next_) are made, the rest undone
};

} // namespace trv
