// Writes PNGs of the main window so a person can look at it: the guide page
// at start, the Inbox listed, one contact listed, and the message editor.
// Usage: trv_screenshot <output folder>. Runs on a seeded store in a
// temporary home, so it never touches a person's files.
#include "MessageSeed.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"
#include "ui/MainQueryModel.h"
#include "ui/MainTree.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"

#include <QDialog>
#include <QDir>
#include <QTableView>
#include <QTimer>
#include <cstdio>

using namespace trv;

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool Save(QWidget& widget, const QDir& folder, const QString& name) {
    Settle();
    const QString path = folder.filePath(name);
    const bool ok = widget.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    TempHome home;
    TrvApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(folder.path());

    UiPrompts prompts = UiPrompts::Standard();
    prompts.openUrl = [](const QUrl&) {};
    TMainFrm window(InitAppPaths(), nullptr, prompts);
    window.show();
    bool ok = Save(window, folder, QStringLiteral("1-guide.png"));

    // What a finished load leaves: the working store filled, the tree
    // counted, the guide gone.
    Store& store = window.store();
    OpenWorkingDatabase(store, window.paths().dbFilePath);
    PrepareTables(store.connection());
    seed::GeneratePhone(store.connection(), 400, 12);
    window.ReloadData();
    window.ShowGuidePage(false);

    MainTree* tree = window.mainTree();
    tree->setCurrentItem(tree->FoldersNode()->child(0));
    ok &= Save(window, folder, QStringLiteral("2-inbox.png"));

    tree->setCurrentItem(tree->ContactsNode()->child(1));
    window.mainDbGrid()->setCurrentIndex(window.mainQueryModel()->index(2, 2));
    ok &= Save(window, folder, QStringLiteral("3-contact.png"));

    const MessageRow* message = window.mainQueryModel()->message(window.CurrentRow());
    TAddSmsFrm editor(&window);
    if (message)
        editor.setMessage(message->address, message->dateStr, message->body);
    editor.show();
    ok &= Save(editor, folder, QStringLiteral("4-editor.png"));
    return ok ? 0 : 1;
}
