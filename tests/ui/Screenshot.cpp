// Writes PNGs of the main window so a person can look at it: the guide page
// at start, the Inbox listed, one contact listed, the message editor, the
// next start with the kept messages, a resized window, a dark theme, and a
// conversation in the light and the dark theme.
// Usage: trv_screenshot <output folder>. Runs on a seeded store in a
// temporary home, so it never touches a person's files.
#include "MessageSeed.h"
#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"
#include "ui/browse/ConversationView.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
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

// A dark theme as a desktop would set it.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(52, 54, 60));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(38, 92, 170));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(55, 55, 58));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    return p;
}

// A conversation that shows every kind of bubble: both sides, a failed
// message and a draft, a long text, right-to-left script, emoji, a link.
const QString CONVERSATION_THREAD = QStringLiteral("9000");

void AddConversation(Connection& connection) {
    const QString ann = QStringLiteral("+447700900123");
    const auto at = [&](const char* body, const char* date, qint64 type) {
        return seed::SeedMessage{ann, QString::fromUtf8(body), QString::fromLatin1(date),
                                 CONVERSATION_THREAD, type};
    };
    seed::InsertAll(connection,
                    {at("Are we still on for lunch tomorrow?", "2024-03-01 11:58:00", 1),
                     at("Yes! The place on the corner, 12:30. Menu: https://example.org/menu",
                        "2024-03-01 12:02:00", 2),
                     at("Perfect 🎉 I'll bring the photos from the trip, there are "
                        "far too many of them to send one by one, so expect a long afternoon.",
                        "2024-03-01 12:03:00", 1),
                     at("مرحبا، كيف حالك؟", "2024-03-02 09:15:00", 1),
                     at("Running late, call me on +44 7700 900456", "2024-03-02 12:20:00", 5),
                     at("See you at lunch next week?", "2024-03-02 18:40:00", 3)});
}

// The conversation shown for its contact, the keyword's matches marked.
void ShowConversation(TMainFrm& window) {
    MainTree* tree = window.mainTree();
    for (int i = 0; i < tree->ContactsNode()->childCount(); ++i)
        if (MainTree::NodeData(tree->ContactsNode()->child(i))->key == CONVERSATION_THREAD)
            tree->setCurrentItem(tree->ContactsNode()->child(i));
    window.action("Conversation1")->setChecked(true);
    window.keywordEdit()->setText(QStringLiteral("lunch"));
    window.button("QueryBtn")->click();
}

} // namespace

int main(int argc, char** argv) {
    TempHome home;
    TrvApplication app(argc, argv);
    KeepWindowOffTheNetwork();
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(folder.path());

    UiPrompts prompts = UiPrompts::Standard();
    prompts.openUrl = [](const QUrl&) { return true; };
    TMainFrm window(InitAppPaths(), nullptr, prompts);
    window.show();
    bool ok = Save(window, folder, QStringLiteral("1-guide.png"));

    // What a finished load leaves: the working store filled, the tree
    // counted, the guide gone.
    Store& store = window.store();
    OpenWorkingDatabase(store, window.paths().dbFilePath);
    PrepareTables(store.connection());
    seed::GeneratePhone(store.connection(), 400, 12);
    AddConversation(store.connection());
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
    editor.close();
    window.close(); // remembers the layout and the node
    store.close();

    {
        // The next start opens the kept messages at once.
        TMainFrm again(InitAppPaths(), nullptr, prompts);
        again.show();
        ok &= Save(again, folder, QStringLiteral("5-restored-start.png"));
        again.resize(1240, 760);
        ok &= Save(again, folder, QStringLiteral("6-resized.png"));
        ShowConversation(again);
        ok &= Save(again, folder, QStringLiteral("conversation-light.png"));
        again.action("Conversation1")->setChecked(false);
        again.keywordEdit()->clear();
        again.close();
    }

    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(DarkPalette());
    TMainFrm dark(InitAppPaths(), nullptr, prompts);
    dark.show();
    dark.mainDbGrid()->setCurrentIndex(dark.mainQueryModel()->index(3, 0));
    ok &= Save(dark, folder, QStringLiteral("7-dark.png"));
    ShowConversation(dark);
    ok &= Save(dark, folder, QStringLiteral("conversation-dark.png"));
    return ok ? 0 : 1;
}
