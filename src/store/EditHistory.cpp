#include "store/EditHistory.h"

namespace trv {

EditHistory::EditHistory(QObject* parent) : QObject(parent) {}

void EditHistory::push(UndoableChange change) {
    changes_.erase(changes_.begin() + qsizetype(next_), changes_.end());
    changes_.push_back(std::move(change));
    next_ = changes_.size();
    Q_EMIT changed();
}

QString EditHistory::undoDescription() const {
    return canUndo() ? changes_[next_ - 1].description() : QString();
}

QString EditHistory::redoDescription() const {
    return canRedo() ? changes_[next_].description() : QString();
}

const UndoableChange* EditHistory::undo(Connection& connection) {
    if (!canUndo())
        return nullptr;
    const UndoableChange& change = changes_[next_ - 1];
    change.undo(connection);
    --next_;
    Q_EMIT changed();
    return &change;
}

const UndoableChange* EditHistory::redo(Connection& connection) {
    if (!canRedo())
        return nullptr;
    const UndoableChange& change = changes_[next_];
    change.redo(connection);
    ++next_;
    Q_EMIT changed();
    return &change;
}

void EditHistory::clear() {
    if (changes_.empty())
        return;
    changes_.clear();
    next_ = 0;
    Q_EMIT changed();
}

} // namespace trv
