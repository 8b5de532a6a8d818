// The window's rules that need no window: what the list and the status bar
// say for a node, a keyword and days; which command may run and why not;
// where the window goes on a screen; what the phone label says.
#include "link/UsbConnection.h"
#include "ui/CommandState.h"
#include "ui/PhoneLabel.h"
#include "ui/ScreenFit.h"
#include "ui/browse/ListingState.h"
#include "ui/browse/TreeNodes.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using namespace trv;

Q_DECLARE_METATYPE(CommandState::Rule)
Q_DECLARE_METATYPE(CommandState::Needs)
Q_DECLARE_METATYPE(CommandState::Facts)

class TestWindowRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listingDescribesWhatIsListed_data();
    void listingDescribesWhatIsListed();
    void listingKeepsTheNodeForOtherDays();
    void commandsAreOffWithTheReason_data();
    void commandsAreOffWithTheReason();
    void registeredCommandsFollowTheFacts();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void phoneLabelNamesThePhoneAndTheRoute();
};

namespace {

TreeNodeData Contact() {
    TreeNodeData node;
    node.caption = QStringLiteral("+4911");
    node.kind = KIND_FIRST_CONTACT + 2;
    node.key = QStringLiteral("7");
    node.threads = {QStringLiteral("7"), QStringLiteral("9")};
    return node;
}

} // namespace

// What happened last (a node chosen, a search) with the days around it.
void TestWindowRules::listingDescribesWhatIsListed_data() {
    QTest::addColumn<int>("node"); // -1: none, else a kind
    QTest::addColumn<bool>("searched");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("days");
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("scopeKind");

    const int all = int(MessageScope::Kind::All), folder = int(MessageScope::Kind::Folder),
              threads = int(MessageScope::Kind::Threads);
    QTest::newRow("root chosen") << KIND_ROOT << false << QString() << QString() << 6
                                 << "6 messages listed in all folders."
                                 << "All folders" << all;
    QTest::newRow("contacts chosen after a search: the keyword goes")
        << KIND_CONTACTS << false << "tea" << QString() << 6 << "6 messages listed in all folders."
        << "All folders" << all;
    QTest::newRow("inbox searched")
        << KIND_FIRST_FOLDER << true << "tea" << QString() << 3 << "3 messages found in Inbox."
        << "Inbox, messages with \"tea\"" << folder;
    QTest::newRow("root searched, not the contact chosen before")
        << KIND_ROOT << true << "tea" << QString() << 1 << "1 message found in all folders."
        << "All folders, messages with \"tea\"" << all;
    QTest::newRow("contact searched within days")
        << KIND_FIRST_CONTACT << true << "tea"
        << "from 7/3/2013 on" << 0
        << "No messages match \"tea\" in the conversation with Ann (2) from 7/3/2013 on."
        << "Conversation with Ann (2) from 7/3/2013 on, messages with \"tea\"" << threads;
    QTest::newRow("empty box: the node's messages")
        << KIND_FIRST_FOLDER << true << QString() << "up to 8/3/2013" << 0
        << "No messages in Inbox up to 8/3/2013."
        << "Inbox up to 8/3/2013" << folder;
    QTest::newRow("no node") << -1 << true << "x" << QString() << 2
                             << "2 messages found in all folders."
                             << "All folders, messages with \"x\"" << all;
}

void TestWindowRules::listingDescribesWhatIsListed() {
    QFETCH(int, node);
    QFETCH(bool, searched);
    QFETCH(QString, keyword);
    QFETCH(QString, days);
    QFETCH(int, found);
    QFETCH(QString, status);
    QFETCH(QString, heading);
    QFETCH(int, scopeKind);
    TreeNodeData record = node == KIND_FIRST_FOLDER ? FolderNode(0)
                          : node == KIND_FIRST_CONTACT
                              ? Contact()
                              : TreeNodeData{QStringLiteral("Sms"), 0, node, {}, 0, 0, {}};
    const TreeNodeData* chosen = node < 0 ? nullptr : &record;
    ListingState listing;
    QVERIFY(!listing.isSet());
    // What was listed before never shows through.
    const TreeNodeData before = Contact();
    listing.search(&before, QStringLiteral("Bo (1)"), QStringLiteral("old"));
    const QString caption = node == KIND_FIRST_CONTACT ? QStringLiteral("Ann (2)") : QString();
    if (searched)
        listing.search(chosen, caption, keyword);
    else
        listing.chooseNode(chosen, caption);
    listing.setDays(days.isEmpty() ? DateSpan{} : DateSpan{QStringLiteral("2013-07-03"), {}}, days);
    QVERIFY(listing.isSet());
    QCOMPARE(listing.keyword(), searched ? keyword : QString());
    QCOMPARE(listing.statusText(found), status);
    QCOMPARE(listing.description(), heading);
    const MessageScope scope = listing.scope();
    QCOMPARE(int(scope.kind), scopeKind);
    QCOMPARE(scope.keyword, searched ? keyword : QString());
    QCOMPARE(scope.dates.isOpen(), days.isEmpty());
    if (node == KIND_FIRST_CONTACT)
        QCOMPARE(scope.threadIds, Contact().threads);
    if (node == KIND_FIRST_FOLDER)
        QCOMPARE(scope.typeTag, qint64(1));
}

// Other days list the same node and keyword; the node is a copy, so a tree
// rebuilt meanwhile changes nothing.
void TestWindowRules::listingKeepsTheNodeForOtherDays() {
    ListingState listing;
    {
        const TreeNodeData contact = Contact();
        listing.search(&contact, QStringLiteral("Ann"), QStringLiteral("tea"));
    }
    listing.setDays(DateSpan{QStringLiteral("2013-07-03 00:00:00"), {}},
                    QStringLiteral("from 7/3/2013 on"));
    QCOMPARE(listing.scope().threadIds, Contact().threads);
    QCOMPARE(listing.scope().keyword, QStringLiteral("tea"));
    QCOMPARE(listing.scope().dates.from, QStringLiteral("2013-07-03 00:00:00"));
    QCOMPARE(listing.searchingText(),
             QStringLiteral("Searching in the conversation with Ann from 7/3/2013 on\u2026"));
    QCOMPARE(
        listing.afterChange(QStringLiteral("Deleted 1 message."), 2),
        QStringLiteral(
            "Deleted 1 message. 2 messages found in the conversation with Ann from 7/3/2013 on."));
}

void TestWindowRules::commandsAreOffWithTheReason_data() {
    using Rule = CommandState::Rule;
    using Need = CommandState::Need;
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<CommandState::Needs>("needs");
    QTest::addColumn<CommandState::Facts>("facts");
    QTest::addColumn<QString>("why"); // empty: on

    const CommandState::Facts none;
    CommandState::Facts messages;
    messages.listedMessages = messages.storedMessages = true;
    CommandState::Facts phone = messages;
    phone.phone = true;
    CommandState::Facts loaded = phone;
    loaded.loadToUndo = true;
    CommandState::Facts busy = loaded;
    busy.busy = true;
    CommandState::Facts readOnly = loaded;
    readOnly.storeReadOnly = true;
    CommandState::Facts emptyList = loaded;
    emptyList.listedMessages = false;

    const QString noList = QStringLiteral("No messages in this list.");
    const QString noStore = QStringLiteral("No messages are kept here yet.");
    const QString noPhone =
        QStringLiteral("No phone connected: connect one by USB or Wi-Fi first.");
    const QString noLoad = QStringLiteral("No load to undo.");
    const QString running = QStringLiteral("A transfer is running: wait until it ends.");
    const QString locked = QStringLiteral("The store is read-only: you may not change it.");

    struct Command {
        const char* name;
        Rule rule;
        CommandState::Needs needs;
    };
    const Command commands[] = {
        {"Edit", Rule::WritesStore, Need::ListedMessages},
        {"Delete", Rule::WritesStore, Need::ListedMessages},
        {"Backup", Rule::NotWhileBusy, Need::StoredMessages},
        {"Export", Rule::Always, Need::ListedMessages},
        {"Print", Rule::Always, Need::ListedMessages},
        {"Sync to Phone", Rule::WritesStore, Need::Phone | Need::StoredMessages},
        {"Undo Last Load", Rule::WritesStore, Need::LoadToUndo},
    };
    // The reason each command gives in each situation.
    const QList<std::pair<const char*, CommandState::Facts>> situations{
        {"nothing", none}, {"messages", messages},  {"phone", phone},         {"loaded", loaded},
        {"busy", busy},    {"read-only", readOnly}, {"empty list", emptyList}};
    const QHash<QString, QStringList> expected{
        // nothing, messages, phone, loaded, busy, read-only, empty list
        {"Edit", {noList, {}, {}, {}, running, locked, noList}},
        {"Delete", {noList, {}, {}, {}, running, locked, noList}},
        {"Backup", {noStore, {}, {}, {}, running, {}, {}}},
        {"Export", {noList, {}, {}, {}, {}, {}, noList}},
        {"Print", {noList, {}, {}, {}, {}, {}, noList}},
        {"Sync to Phone", {noPhone, noPhone, {}, {}, running, locked, {}}},
        {"Undo Last Load", {noLoad, noLoad, noLoad, {}, running, locked, {}}},
    };
    for (const Command& command : commands)
        for (qsizetype i = 0; i < situations.size(); ++i)
            QTest::addRow("%s, %s", command.name, situations[i].first)
                << command.rule << command.needs << situations[i].second
                << expected[QLatin1String(command.name)][i];
}

void TestWindowRules::commandsAreOffWithTheReason() {
    QFETCH(CommandState::Rule, rule);
    QFETCH(CommandState::Needs, needs);
    QFETCH(CommandState::Facts, facts);
    QFETCH(QString, why);
    const CommandState::Verdict verdict = CommandState::judge(rule, needs, facts);
    QCOMPARE(verdict.enabled, why.isEmpty());
    QCOMPARE(verdict.why, why);
}

// An action registered follows every change of a fact, its tooltip with it.
void TestWindowRules::registeredCommandsFollowTheFacts() {
    CommandState state;
    QAction sync(QStringLiteral("Sync to Phone"));
    state.add(&sync, CommandState::Rule::WritesStore,
              CommandState::Need::Phone | CommandState::Need::StoredMessages);
    QVERIFY(!sync.isEnabled());
    state.setStoredMessages(true);
    QCOMPARE(sync.toolTip(),
             QStringLiteral("No phone connected: connect one by USB or Wi-Fi first."));
    state.setPhone(true);
    QVERIFY(sync.isEnabled());
    QCOMPARE(sync.toolTip(), QStringLiteral("Sync to Phone")); // its own text again
    state.setPhone(false);
    QVERIFY(!sync.isEnabled());
}

void TestWindowRules::windowFitsTheScreen_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("frame"); // invalid: the first start
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("placed");

    const QSize normal(896, 640);
    const QRect laptop(0, 0, 1366, 738);   // 768 high less a panel
    const QRect netbook(0, 32, 1024, 568); // 600 high, a top panel
    QTest::newRow("first start, room to spare: centred")
        << laptop << QRect() << normal << QRect(235, 49, 896, 640);
    QTest::newRow("first start, 1024x600: no higher than the free area")
        << netbook << QRect() << normal << QRect(64, 32, 896, 568);
    QTest::newRow("first start, tiny screen: all of it")
        << QRect(0, 0, 640, 480) << QRect() << normal << QRect(0, 0, 640, 480);
    QTest::newRow("kept frame that fits stays")
        << laptop << QRect(10, 20, 900, 600) << QSize() << QRect(10, 20, 900, 600);
    QTest::newRow("kept on a screen that is gone, to the right")
        << laptop << QRect(2000, 100, 900, 600) << QSize() << QRect(466, 100, 900, 600);
    QTest::newRow("kept at a higher resolution: shrunk and moved on")
        << netbook << QRect(200, 100, 1800, 1000) << QSize() << QRect(0, 32, 1024, 568);
    QTest::newRow("title bar above the screen comes down")
        << laptop << QRect(100, -300, 800, 600) << QSize() << QRect(100, 0, 800, 600);
    QTest::newRow("left of a second screen on the left")
        << QRect(1920, 0, 1280, 1024) << QRect(100, 50, 800, 600) << QSize()
        << QRect(1920, 50, 800, 600);
}

void TestWindowRules::windowFitsTheScreen() {
    QFETCH(QRect, room);
    QFETCH(QRect, frame);
    QFETCH(QSize, wanted);
    QFETCH(QRect, placed);
    const QRect result =
        frame.isValid() ? KeptOnScreen(room, frame) : CentredOnScreen(room, wanted);
    QCOMPARE(result, placed);
    QVERIFY(room.contains(result));
}

void TestWindowRules::phoneLabelNamesThePhoneAndTheRoute() {
    const QString localhost = QStringLiteral("127.0.0.1");
    // The companion app over the USB forward: while the connection lasts.
    UsbSession usb{QStringLiteral("SIM01"), false, QStringLiteral("Pixel_7")};
    QCOMPARE(PhoneLabel::text(true, localhost, usb), QStringLiteral("Phone: Pixel 7, USB"));
    QCOMPARE(PhoneLabel::text(false, localhost, usb), QString());
    // Read directly: no connection needed.
    UsbSession direct{QStringLiteral("SIM01"), true, {}};
    QCOMPARE(PhoneLabel::text(false, {}, direct), QStringLiteral("Phone: SIM01, USB"));
    QCOMPARE(PhoneLabel::text(false, {}, direct, false), QString()); // unplugged
    // Over Wi-Fi the phone is its address.
    QCOMPARE(PhoneLabel::text(true, QStringLiteral("192.168.1.20"), {}),
             QStringLiteral("Phone: 192.168.1.20, Wi-Fi"));
    QCOMPARE(PhoneLabel::text(false, QStringLiteral("192.168.1.20"), {}), QString());
}

QTEST_MAIN(TestWindowRules)
#include "TestWindowRules.moc"
