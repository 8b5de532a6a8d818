// Writes PNGs of the window so a person can look at it: the first start as
// the whole screen shows it, the Inbox and a contact listed, the
// conversation view, the next start, each dialog a menu opens, and the same
// in a dark theme. The screen's size and the language come from the
// environment (scripts/screenshot runs it under Xvfb at 1366x768 and
// 1024x600, in English and German); each file name starts with both, as in
// "1024x600-de-inbox.png".
// Usage: trv_screenshot <output folder>. Runs on a seeded store in a
// temporary home, so it never touches a person's files.
#include "MessageSeed.h"
#include "MmsSeed.h"
#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "store/MmsMessage.h"
#include "store/Statement.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"
#include "ui/browse/ConversationView.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"
#include "ui/browse/TreeNodeData.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace trv;

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Where the pictures go and how their names start.
class Shots {
public:
    explicit Shots(const QDir& folder) : folder_(folder) {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        prefix_ = QStringLiteral("%1x%2-%3-")
                      .arg(screen.width())
                      .arg(screen.height())
                      .arg(QLocale().name().left(2));
    }

    void save(QWidget& widget, const QString& name) {
        Settle();
        write(widget.grab(), name);
    }

    // The whole screen, so a window larger than the screen shows as cut.
    void saveScreen(const QString& name) {
        Settle();
        write(QGuiApplication::primaryScreen()->grabWindow(0), name);
    }

    // Runs trigger, which opens a modal dialog or message box, saves that
    // box as it shows and closes it again as Cancel would.
    void saveModal(const QString& name, const std::function<void()>& trigger) {
        bool shot = false;
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (shot || !box || !box->isVisible())
                return;
            shot = true;
            save(*box, name);
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->reject();
            else
                box->close();
        });
        poll.start();
        trigger();
        poll.stop();
        if (!shot) {
            std::printf("FAILED %s: no dialog opened\n", qPrintable(prefix_ + name));
            ok_ = false;
        }
    }

    bool ok() const { return ok_; }

private:
    void write(const QPixmap& picture, const QString& name) {
        const QString path = folder_.filePath(prefix_ + name + QStringLiteral(".png"));
        const bool saved = picture.save(path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
        ok_ &= saved;
    }

    QDir folder_;
    QString prefix_;
    bool ok_ = true;
};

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

// A group of three sharing photos: pictures from two senders, a contact
// card, and a reply from this phone's owner.
const QString PICTURE_THREAD = QStringLiteral("9100");
const QString ANN = QStringLiteral("+447700900123");
const QString BEN = QStringLiteral("+447700900789");

// A photo-like picture: a sky, a sun and hills.
QByteArray Photo(int width, int height, QColor sky, QColor hills) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, sky);
    gradient.setColorAt(1, sky.lighter(160));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 210, 80));
    painter.drawEllipse(QPoint(width * 3 / 4, height / 4), height / 8, height / 8);
    painter.setBrush(hills);
    painter.drawEllipse(QRect(-width / 4, height * 3 / 5, width, height));
    painter.setBrush(hills.darker(130));
    painter.drawEllipse(QRect(width / 3, height * 2 / 3, width, height));
    painter.end();
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

void AddPictureConversation(Connection& connection) {
    const QString group = ANN + QLatin1Char('~') + BEN;
    const auto at = [&](const char* body, const char* date, qint64 type) {
        return seed::SeedMessage{group, QString::fromUtf8(body), QString::fromLatin1(date),
                                 PICTURE_THREAD, type};
    };
    seed::InsertAll(connection, {at("The view from the top!", "2024-05-11 14:02:00", 1),
                                 at("And the lake on the way down", "2024-05-11 14:30:00", 1),
                                 at("Wonderful 😍 wish I were there", "2024-05-11 14:41:00", 2),
                                 at("My new number, for the next trip", "2024-05-11 15:05:00", 1)});
    Statement rows = connection.prepare(
        QStringLiteral("select RecID from SmsTable where threadId = ? order by RecID"));
    rows.bind(1, PICTURE_THREAD);
    std::vector<qint64> ids;
    while (rows.step())
        ids.push_back(rows.int64(0));
    const auto from = [&](const QString& sender) {
        return std::vector<MmsAddress>{{sender, MMS_ROLE_FROM},
                                       {sender == ANN ? BEN : ANN, MMS_ROLE_TO}};
    };
    seed::AddMms(connection, ids[0],
                 {seed::Text(QStringLiteral("The view from the top!")),
                  seed::Bytes(QStringLiteral("image/png"), QStringLiteral("summit.png"),
                              Photo(640, 400, QColor(70, 130, 200), QColor(60, 140, 70)))},
                 from(ANN));
    seed::AddMms(connection, ids[1],
                 {seed::Bytes(QStringLiteral("image/png"), QStringLiteral("lake.png"),
                              Photo(300, 450, QColor(110, 160, 210), QColor(40, 100, 90))),
                  seed::Text(QStringLiteral("And the lake on the way down"))},
                 from(BEN));
    seed::AddMms(connection, ids[3],
                 {seed::Text(QStringLiteral("My new number, for the next trip")),
                  seed::Bytes(QStringLiteral("text/x-vcard"), QStringLiteral("ann.vcf"),
                              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n")},
                 from(ANN));
}

// The conversation shown for its thread's node, the keyword's matches
// marked when there is one.
void ShowConversation(TMainFrm& window, const QString& thread = CONVERSATION_THREAD,
                      const QString& keyword = QStringLiteral("lunch")) {
    MainTree* tree = window.mainTree();
    for (int i = 0; i < tree->ContactsNode()->childCount(); ++i)
        if (HasThread(*MainTree::NodeData(tree->ContactsNode()->child(i)), thread))
            tree->setCurrentItem(tree->ContactsNode()->child(i));
    window.action("Conversation1")->setChecked(true);
    window.keywordEdit()->setText(keyword);
    window.button("QueryBtn")->click();
}

// Pictures are decoded off the window's thread: wait until they are drawn.
void AwaitPictures() {
    QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void HideConversation(TMainFrm& window) {
    window.action("Conversation1")->setChecked(false);
    window.keywordEdit()->clear();
    window.button("QueryBtn")->click();
}

// As large as the screen lets it be, as a maximised window is.
void FillScreen(QWidget& window) {
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
}

// The dialogs the menus open, each shot and cancelled.
void SaveDialogs(Shots& shots, TMainFrm& window, const QString& theme) {
    struct Opened {
        const char* action;
        const char* name;
    };
    const Opened dialogs[] = {
        {"Edit1", "dialog-editor"},
        {"Delete1", "dialog-delete"},
        {"Export1", "dialog-export"},
        {"Print1", "dialog-report-preview"},
        {"ImportBtn", "dialog-import"},
        {"ImportContacts1", "dialog-import-contacts"},
        {"StorePassword1", "dialog-store-password"},
        {"Snapshots1", "dialog-snapshots"},
        {"AutoBackup1", "dialog-auto-backup"},
        {"HelpTopics1", "dialog-help"},
        {"About1", "dialog-about"},
    };
    window.mainDbGrid()->setCurrentIndex(window.mainQueryModel()->index(2, 2));
    for (const Opened& opened : dialogs) {
        QAction* action = window.action(opened.action);
        if (!action || !action->isEnabled()) {
            std::printf("skipped %s: %s is not there or greyed\n", opened.name, opened.action);
            continue;
        }
        shots.saveModal(theme + QString::fromLatin1(opened.name), [action] { action->trigger(); });
    }
}

} // namespace

int main(int argc, char** argv) {
    TempHome home;
    TrvApplication app(argc, argv);
    KeepWindowOffTheNetwork();
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(folder.path());
    Shots shots(folder);

    UiPrompts prompts = UiPrompts::Standard();
    prompts.openUrl = [](const QUrl&) { return true; };
    TMainFrm window(InitAppPaths(), nullptr, prompts);
    window.show();
    shots.saveScreen(QStringLiteral("first-start-screen"));
    shots.save(window, QStringLiteral("first-start"));

    // What a finished load leaves: the working store filled, the tree
    // counted, the guide gone.
    Store& store = window.store();
    OpenWorkingDatabase(store, window.paths().dbFilePath);
    PrepareTables(store.connection());
    seed::GeneratePhone(store.connection(), 400, 12);
    AddConversation(store.connection());
    AddPictureConversation(store.connection());
    window.ReloadData();
    window.ShowGuidePage(false);
    FillScreen(window);

    MainTree* tree = window.mainTree();
    tree->setCurrentItem(tree->FoldersNode()->child(0));
    shots.save(window, QStringLiteral("inbox"));

    tree->setCurrentItem(tree->ContactsNode()->child(1));
    window.mainDbGrid()->setCurrentIndex(window.mainQueryModel()->index(2, 2));
    shots.save(window, QStringLiteral("contact"));

    ShowConversation(window);
    shots.save(window, QStringLiteral("conversation"));
    HideConversation(window);
    ShowConversation(window, PICTURE_THREAD, QString());
    AwaitPictures();
    shots.save(window, QStringLiteral("conversation-pictures"));
    HideConversation(window);

    tree->setCurrentItem(tree->FoldersNode()->child(0));
    SaveDialogs(shots, window, QString());
    window.close(); // remembers the layout and the node
    store.close();

    {
        // The next start opens the kept messages at once.
        TMainFrm again(InitAppPaths(), nullptr, prompts);
        again.show();
        shots.saveScreen(QStringLiteral("next-start-screen"));
        again.close();
    }

    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(DarkPalette());
    TMainFrm dark(InitAppPaths(), nullptr, prompts);
    dark.show();
    FillScreen(dark);
    dark.mainDbGrid()->setCurrentIndex(dark.mainQueryModel()->index(3, 0));
    shots.save(dark, QStringLiteral("dark-inbox"));
    ShowConversation(dark);
    shots.save(dark, QStringLiteral("dark-conversation"));
    HideConversation(dark);
    ShowConversation(dark, PICTURE_THREAD, QString());
    AwaitPictures();
    shots.save(dark, QStringLiteral("dark-conversation-pictures"));
    HideConversation(dark);
    SaveDialogs(shots, dark, QStringLiteral("dark-"));
    dark.close();
    return shots.ok() ? 0 : 1;
}
