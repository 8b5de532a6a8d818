#pragma once

#include <QtGlobal>
#include <vector>

class QAction;

namespace trv {

class EditHistory;

// The Edit menu's Undo and Redo: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y.
void SetUpUndoShortcuts(QAction& undo, QAction& redo);

// Each action on while its step can be taken (and the store written),
// named after the change it takes back or makes again.
void ShowUndoState(QAction& undo, QAction& redo, const EditHistory& history, bool canWrite);

// The first row of the list holding one of the changed messages, else
// fallback.
int FirstChangedRow(const std::vector<qint64>& listed, const std::vector<qint64>& changed,
                    int fallback);

} // namespace trv
