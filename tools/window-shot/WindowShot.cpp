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
#include "ui/browse/MainTree.h"

#include <cstdio>

using namespace trv;

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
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
    tree->setCurrentItem(tree->FoldersNode()->child(0));
    Settle();

    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "trv_window_shot: cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
