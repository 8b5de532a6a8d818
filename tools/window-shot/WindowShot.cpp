// Writes a PNG of the main window as a finished load leaves it: the working
// store of the data folder the environment names (HOME / XDG_DATA_HOME),
// the tree counted, the guide hidden, the Inbox listed. The demo runs it
// offscreen after loading its stand-in phone with the command-line tool.
// Usage: trv_window_shot OUT.png
#include "app/AppPaths.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"

#include <QDeadlineTimer>
#include <QTableView>
#include <cstdio>

using namespace trv;

namespace {

constexpr int ROWS_WAIT_MS = 10000;

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The grid lays its rows out on the event loop after the model has them: a
// grab before that shows an empty list. True once the first row is where
// the grid paints it, false when that takes longer than ROWS_WAIT_MS.
bool AwaitListedRows(const TMainFrm& window) {
    const QDeadlineTimer deadline(ROWS_WAIT_MS);
    QTableView* grid = window.mainDbGrid();
    while (window.mainQueryModel()->rowCount() == 0 || !grid->indexAt(QPoint(1, 1)).isValid()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    Settle();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    TrvApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: trv_window_shot OUT.png\n");
        return 2;
    }
    UiPrompts prompts = UiPrompts::Standard();
    prompts.openUrl = [](const QUrl&) { return true; };
    TMainFrm window(InitAppPaths(), nullptr, prompts);
    window.show();
    Settle();

    Store& store = window.store();
    const QString dbFilePath = window.paths().dbFilePath;
    OpenWorkingDatabase(store, dbFilePath);
    if (!store.isOpen()) {
        std::fprintf(stderr, "trv_window_shot: no working store at %s\n", qPrintable(dbFilePath));
        return 1;
    }
    window.ReloadData();
    window.ShowGuidePage(false);
    MainTree* tree = window.mainTree();
    // The window may have chosen the Inbox before the store was open, when
    // it could list nothing: a fresh choice lists it now.
    tree->clearSelection();
    tree->setCurrentItem(tree->FoldersNode()->child(0));
    if (!AwaitListedRows(window)) {
        std::fprintf(stderr, "trv_window_shot: the list showed no rows within %d s\n",
                     ROWS_WAIT_MS / 1000);
        return 1;
    }

    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "trv_window_shot: cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
