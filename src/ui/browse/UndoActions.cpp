#include "ui/browse/UndoActions.h"

#include "store/EditHistory.h"

#include <QAction>
#include <QCoreApplication>
#include <algorithm>

namespace trv {
namespace {

// The browser's texts, under the browser's translation context.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(trv::MessageBrowser)
};

} // namespace

void SetUpUndoShortcuts(QAction& undo, QAction& redo) {
    undo.setShortcuts(QKeySequence::Undo);
    redo.setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
}

void ShowUndoState(QAction& undo, QAction& redo, const EditHistory& history, bool canWrite) {
    undo.setEnabled(canWrite && history.canUndo());
    redo.setEnabled(canWrite && history.canRedo());
    undo.setText(history.canUndo() ? Words::tr("&Undo %1").arg(history.undoDescription())
                                   : Words::tr("&Undo"));
    redo.setText(history.canRedo() ? Words::tr("&Redo %1").arg(history.redoDescription())
                                   : Words::tr("&Redo"));
}

int FirstChangedRow(const std::vector<qint64>& listed, const std::vector<qint64>& changed,
                    int fallback) {
    for (qint64 recId : changed) {
        const auto found = std::find(listed.begin(), listed.end(), recId);
        if (found != listed.end())
            return int(found - listed.begin());
    }
    return fallback;
}

} // namespace trv
