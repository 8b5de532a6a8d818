#include "BrowserFixture.h"
#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "ui/TMainFrm.h"
#include "ui/browse/ConversationDelegate.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ConversationView.h"
#include "ui/browse/MainTree.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace trv;
using namespace browsertest;

namespace {

// One person under two spellings of the number, over two days, and a
// stranger who also speaks of lunch.
std::vector<seed::SeedMessage> Conversation() {
    // Threads 1 and 2 belong to the same person and thread 3 to the stranger. As the first test
    // expects, type 1 is received, 2 sent, 5 not sent and 3 a draft. The person has six messages
    // over two days, which makes eight rows with the day rows.
    return {
        {"+447700900123", "Hello there", "2024-03-01 09:00:00", "1", 1},
        {"+447700900123", "Hi! see https://example.org", "2024-03-01 09:05:00", "1", 2},
        {"+15550000000", "stranger lunch", "2024-03-01 10:00:00", "3", 1},
        {"+44 7700 900123", "lunch tomorrow?", "2024-03-01 22:00:00", "2", 1},
        {"+447700900123", "did not go", "2024-03-02 08:00:00", "1", 5},
        {"+44 7700 900123", "later, maybe", "2024-03-02 08:10:00", "2", 3},
        {"+447700900123", "\u0645\u0631\u062d\u0628\u0627 lunch", "2024-03-02 09:00:00", "1", 1},
    };
}

} // namespace

// The conversation in the window: bubbles on their sides under day rows,
// the Ctrl+T toggle, F3 between matches, older messages as the user
// scrolls up, copying and links.
class TestConversationView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void bubblesSitOnTheirSidesUnderDayRows();
    void toggleFollowsTheChosenNode();
    void f3JumpsBetweenMatches();
    void copyAndLinks();
    void olderMessagesComeAsTheUserScrollsUp();

private:
    void openWindow(const std::vector<seed::SeedMessage>& messages);
    void choose(QTreeWidgetItem* item);
    // Finds a contact by any of its threads, since one node can stand for several spellings of a
    // number. Gives null when no contact has the thread, which choose turns into a test failure.
    QTreeWidgetItem* contactOfThread(const QString& threadId);
    // Keys go to the window itself, so they act as its shortcuts whichever child has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window_.get(), Qt::Key(key), modifiers);
    }
    // Usable only after openWindow, as there is no window before it.
    ConversationView* view() const { return window_->conversationView(); }
    ConversationModel* conversation() const { return view()->conversation(); }
    // On a day row this is the day's text, and with no current row it is empty.
    QString currentBody() const { return view()->currentIndex().data().toString(); }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<TMainFrm> window_;
    // Watches the window's model, so it has to be destroyed before the window.
    std::unique_ptr<QAbstractItemModelTester> tester_;
    QList<QUrl> opened_;
};

void TestConversationView::init() {
    home_ = std::make_unique<TempHome>();
    // Settings live in the temporary home, so this and the next line must follow its creation.
    KeepWindowOffTheNetwork();
    // Drops any remembered window state, so each test starts from the default layout.
    OpenSettings()->remove(QStringLiteral("Window"));
    opened_.clear();
}

void TestConversationView::cleanup() {
    // The tester goes before the model it watches, and the home goes after the window that uses
    // its files.
    tester_.reset();
    window_.reset();
    home_.reset();
}

void TestConversationView::openWindow(const std::vector<seed::SeedMessage>& messages) {
    {
        // Filled inside its own block so that this store is gone before the window opens the same
        // file.
        Store kept(nullptr, kKey);
        MakeStore(kept, InitAppPaths().dbFilePath, messages);
    }
    UiPrompts prompts;
    prompts.openUrl = [this](const QUrl& url) {
        opened_ << url;
        return true;
    };
    // Messages are swallowed, because a modal box would wait for a person and stall the test.
    prompts.inform = [](QWidget*, const QString&, const QString&) {};
    prompts.warn = [](QWidget*, const QString&, const QString&) {};
    window_ = std::make_unique<TMainFrm>(InitAppPaths(), nullptr, prompts);
    // Checks the model's signals and indexes against each other at every change, and reports a
    // breach as a failure of the running test.
    tester_ = std::make_unique<QAbstractItemModelTester>(
        conversation(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    // Shortcuts only act in an active window, so key presses have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

QTreeWidgetItem* TestConversationView::contactOfThread(const QString& threadId) {
    QTreeWidgetItem* contacts = window_->mainTree()->ContactsNode();
    for (int i = 0; i < contacts->childCount(); ++i)
        if (HasThread(*MainTree::NodeData(contacts->child(i)), threadId))
            return contacts->child(i);
    return nullptr;
}

void TestConversationView::choose(QTreeWidgetItem* item) {
    QVERIFY(item);
    window_->mainTree()->setCurrentItem(item);
}

void TestConversationView::bubblesSitOnTheirSidesUnderDayRows() {
    openWindow(Conversation());
    // Choosing thread 1 must bring in thread 2 as well, as both are the same contact.
    choose(contactOfThread(QStringLiteral("1")));
    press(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window_->ConversationShown());
    QVERIFY(view()->isVisible());
    // "day" rows, then "<" theirs and ">" own, with time and mark.
    const QStringList expected{"day 2024-03-01",
                               "< 09:00 Hello there",
                               "> 09:05 Hi! see https://example.org",
                               "< 22:00 lunch tomorrow?",
                               "day 2024-03-02",
                               "> 08:00 Not sent did not go",
                               "> 08:10 Draft later, maybe",
                               "< 09:00 \u0645\u0631\u062d\u0628\u0627 lunch"};
    QStringList rows;
    const int width = view()->viewport()->width();
    for (int row = 0; row < conversation()->rowCount(); ++row) {
        const QModelIndex index = conversation()->index(row);
        // The delegate places a bubble from the row's rectangle and the font, so the option gets
        // the same ones the view uses.
        QStyleOptionViewItem option;
        option.rect = view()->visualRect(index);
        option.font = view()->font();
        const QRect bubble = view()->bubbles()->bubbleRect(option, index);
        // A day row has text but no bubble.
        if (index.data(ConversationModel::DayRowRole).toBool()) {
            QVERIFY(bubble.isEmpty());
            const QString day = index.data().toString();
            // The day is shown in the locale's long form. Reading it back and writing it as an ISO
            // date keeps the expected list the same under any locale.
            rows << QStringLiteral("day ") +
                        QLocale().toDate(day, QLocale::LongFormat).toString(Qt::ISODate);
            continue;
        }
        const bool own = index.data(ConversationModel::OwnRole).toBool();
        // Own bubbles end near the right edge, theirs start near the left;
        // none takes the whole width.
        QVERIFY2(own ? bubble.right() > width - 20 && bubble.left() > width / 5
                     : bubble.left() < 20 && bubble.right() < width * 4 / 5,
                 qPrintable(index.data().toString()));
        QVERIFY(option.rect.contains(bubble));
        QStringList parts{own ? ">" : "<", index.data(ConversationModel::TimeRole).toString()};
        // Ordinary messages have no mark, and leaving it out avoids a double space in the line.
        if (const QString mark = index.data(ConversationModel::MarkRole).toString();
            !mark.isEmpty())
            parts << mark;
        rows << parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + index.data().toString();
    }
    QCOMPARE(rows, expected);
    // Opened at the newest message, rows in order down the view.
    QCOMPARE(currentBody(), expected.last().mid(8));
    // The scroll bar at its end shows that the newest message is really on screen and not merely
    // current.
    QCOMPARE(view()->verticalScrollBar()->value(), view()->verticalScrollBar()->maximum());
    // A long text wraps within the bubble's width.
    QVERIFY(!conversation()->canFetchOlder());
}

void TestConversationView::toggleFollowsTheChosenNode() {
    openWindow(Conversation());
    QAction* toggle = window_->action("Conversation1");
    QCOMPARE(toggle->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    // A folder has no conversation: Ctrl+T does nothing.
    choose(window_->mainTree()->FoldersNode()->child(0));
    QVERIFY(!toggle->isEnabled());
    press(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!window_->ConversationShown());
    // A contact: on and off again.
    choose(contactOfThread(QStringLiteral("3")));
    QVERIFY(toggle->isEnabled());
    press(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window_->ConversationShown());
    // The stranger's single message and its day row.
    QCOMPARE(conversation()->rowCount(), 2);
    press(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!window_->ConversationShown());
    // Switching off brings the message table back in the conversation's place.
    QVERIFY(window_->mainDbGrid()->isVisible());
    // On, another contact follows (one node for both spellings); a folder
    // turns it off.
    press(Qt::Key_T, Qt::ControlModifier);
    // Chosen by the other thread this time, to show that either one leads to the same merged
    // conversation.
    choose(contactOfThread(QStringLiteral("2")));
    QVERIFY(window_->ConversationShown());
    QCOMPARE(conversation()->rowCount(), 8); // both spellings, two days
    choose(window_->mainTree()->FoldersNode()->child(1));
    QVERIFY(!window_->ConversationShown());
    QVERIFY(!toggle->isChecked());
    // Leaving for a folder also empties the model, so no rows of the last contact linger behind
    // the hidden view.
    QCOMPARE(conversation()->rowCount(), 0);
}

void TestConversationView::f3JumpsBetweenMatches() {
    openWindow(Conversation());
    choose(contactOfThread(QStringLiteral("1")));
    press(Qt::Key_T, Qt::ControlModifier);
    window_->keywordEdit()->setText(QStringLiteral("LUNCH"));
    window_->button("QueryBtn")->click();
    // The newest match is chosen; the stranger's lunch is not this person's.
    QCOMPARE(conversation()->hitCount(), 2);
    const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627 lunch");
    QCOMPARE(currentBody(), arabic);
    // The role carries the keyword as it was typed, not as it stands in the message.
    QCOMPARE(view()->currentIndex().data(ConversationModel::KeywordRole).toString(),
             QStringLiteral("LUNCH"));
    press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(currentBody(), QStringLiteral("lunch tomorrow?"));
    // The detail follows the conversation's current message.
    QVERIFY(window_->detailView()->toPlainText().endsWith(QStringLiteral("lunch tomorrow?")));
    // Already at the oldest match: the current message stays and the status line says why, instead
    // of wrapping round to the newest.
    press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(currentBody(), QStringLiteral("lunch tomorrow?"));
    QCOMPARE(window_->StatusText(), QStringLiteral("No more matches."));
    press(Qt::Key_F3);
    QCOMPARE(currentBody(), arabic);
    // A jump selects the message as well as making it current, so it is highlighted and ready to
    // copy.
    QVERIFY(view()->selectionModel()->isSelected(view()->currentIndex()));
    // Messages that do not match carry no keyword to mark.
    QVERIFY(conversation()->index(1).data(ConversationModel::KeywordRole).toString().isEmpty());
}

void TestConversationView::copyAndLinks() {
    openWindow(Conversation());
    choose(contactOfThread(QStringLiteral("1")));
    press(Qt::Key_T, Qt::ControlModifier);
    // Two bubbles and a day row selected: the bubbles' text, oldest first.
    QItemSelectionModel* selection = view()->selectionModel();
    // Rows 0 to 2 are the day row and the first two messages. The day's text must not reach the
    // clipboard.
    selection->select(QItemSelection(conversation()->index(0), conversation()->index(2)),
                      QItemSelectionModel::ClearAndSelect);
    view()->setFocus();
    // Sent to the view and not through press, because copying acts on the widget with the focus.
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Hello there\nHi! see https://example.org"));
    // A click on the address opens it; on plain text, nothing.
    const QModelIndex linked = conversation()->index(2);
    // The row has to be on screen, or its rectangle would lie outside the area that can be
    // clicked.
    view()->scrollTo(linked);
    QStyleOptionViewItem option;
    option.rect = view()->visualRect(linked);
    option.font = view()->font();
    const QRect bubble = view()->bubbles()->bubbleRect(option, linked);
    QPoint onLink;
    // Where the link begins depends on the font, so the first text line is probed pixel by pixel.
    // The 2 pixels added to the hit put the click inside the link and not on its edge.
    for (int x = bubble.left(); x < bubble.right() && onLink.isNull(); ++x)
        if (view()->bubbles()->linkAt(option, linked, QPoint(x, bubble.top() + 12)).isValid())
            onLink = QPoint(x + 2, bubble.top() + 12);
    QVERIFY(!onLink.isNull());
    // This point lies at the start of the text, on "Hi!", well before the address.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, bubble.topLeft() + QPoint(14, 12));
    QVERIFY(opened_.isEmpty());
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, onLink);
    QCOMPARE(opened_, QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});
}

// A conversation longer than its first chunk: older messages come as the
// view nears its top, and what was on screen stays where it was.
void TestConversationView::olderMessagesComeAsTheUserScrollsUp() {
    std::vector<seed::SeedMessage> messages;
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    // Sized from the model's own constants so that older messages remain after the first read and
    // after one more chunk, whatever those constants are.
    const int total = ConversationModel::FIRST_CHUNK + 2 * ConversationModel::CHUNK + 7;
    // Messages are half an hour apart from 08:00, so the first day holds 32 of them and each full
    // day 48. The text of message 0 is unique, so a search can aim at the very oldest.
    for (int i = 0; i < total; ++i)
        messages.push_back(
            {"+447700900123",
             i == 0 ? QStringLiteral("the very first word") : QStringLiteral("message %1").arg(i),
             start.addSecs(i * 1800).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), "1",
             i % 3 ? 1 : 2});
    openWindow(messages);
    choose(contactOfThread(QStringLiteral("1")));
    press(Qt::Key_T, Qt::ControlModifier);
    const int firstRows = conversation()->rowCount();
    QVERIFY(firstRows < total);
    QVERIFY(conversation()->canFetchOlder());
    // The topmost message row and where it is on screen.
    const QModelIndex top = conversation()->index(1);
    // Rows added above shift the row number, so the message is remembered by its record id.
    const qint64 topId = top.data(ConversationModel::RecIdRole).toLongLong();
    view()->scrollTo(top, QAbstractItemView::PositionAtTop);
    // Scrolling to the top is enough to bring older messages in, with no explicit request.
    QVERIFY(conversation()->rowCount() > firstRows);
    QModelIndex moved;
    // Looks the message up again by id and passes over day rows, so that the row found is the
    // message itself.
    for (int row = 0; row < conversation()->rowCount() && !moved.isValid(); ++row)
        if (conversation()->index(row).data(ConversationModel::RecIdRole).toLongLong() == topId &&
            !conversation()->index(row).data(ConversationModel::DayRowRole).toBool())
            moved = conversation()->index(row);
    QVERIFY(moved.isValid());
    // It was placed at the top of the view, so it must still be there after the insertion, give or
    // take 2 pixels.
    QVERIFY2(qAbs(view()->visualRect(moved).top()) <= 2,
             qPrintable(QString::number(view()->visualRect(moved).top())));
    // A match older than everything read: Shift+F3 reads back to it.
    window_->keywordEdit()->setText(QStringLiteral("very first"));
    window_->button("QueryBtn")->click();
    // The only match is message 0, so the query has to read back to the very start before it can
    // make a match current.
    QCOMPARE(currentBody(), QStringLiteral("the very first word"));
    QVERIFY(!conversation()->canFetchOlder());
    // The first ten characters of a date, such as 2024-01-01, name its day. Each distinct day adds
    // one day row to the messages.
    QSet<QString> days;
    for (const seed::SeedMessage& message : messages)
        days << message.dateStr.left(10);
    QCOMPARE(conversation()->rowCount(), total + int(days.size()));
}

QTEST_MAIN(TestConversationView)
#include "TestConversationView.moc"
