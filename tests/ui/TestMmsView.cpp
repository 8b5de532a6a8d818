#include "BrowserFixture.h"
#include "MmsSeed.h"
#include "TempHome.h"
#include "store/ContactNames.h"
#include "store/MmsReader.h"
#include "store/TreeCounts.h"
#include "ui/UiPrompts.h"
#include "ui/browse/AttachmentActions.h"
#include "ui/browse/ConversationDelegate.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ConversationView.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MainTree.h"
#include "ui/browse/MessageRowDelegate.h"
#include "ui/browse/ThumbnailCache.h"
#include "ui/browse/TreeNodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace trv;
using namespace browsertest;

namespace {

const QString kPerson = QStringLiteral("+447700900123");
const QString kGroup = QStringLiteral("+15550000001~+15550000002");
const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                        "<script>alert(1)</script><rect width='40' height='40'/></svg>";

// RecIDs 1-4 are the person's conversation, 5-8 the group's, 9 a stranger.
std::vector<seed::SeedMessage> WithMms() {
    return {
        {kPerson, "Hello", "2024-03-01 09:00:00", "1", 1},
        {kPerson, "Look", "2024-03-01 09:01:00", "1", 1},
        {kPerson, "", "2024-03-01 09:02:00", "1", 2},
        {kPerson, "", "2024-03-01 09:03:00", "1", 1},
        {kGroup, "first", "2024-03-02 10:00:00", "9", 1},
        {kGroup, "second", "2024-03-02 10:01:00", "9", 1},
        {kGroup, "third", "2024-03-02 10:02:00", "9", 1},
        {kGroup, "mine", "2024-03-02 10:03:00", "9", 2},
        {"+15550009999", "plain", "2024-03-03 10:00:00", "5", 1},
    };
}

} // namespace

// What the window shows of an MMS: pictures in the conversation's bubbles,
// the other parts as chips, a group's sender names, the table's mark and the
// detail's list, the group's node, and opening and saving attachments.
class TestMmsView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pictureFitsTheBubbleKeepingItsShape_data();
    void pictureFitsTheBubbleKeepingItsShape();
    void otherPartsAreChips_data();
    void otherPartsAreChips();
    void groupNamesEachSenderAboveTheirBubbles();
    void groupIsOneNodeNamedByItsMembers();
    void tableMarksMmsAndDetailListsAttachments();
    void saveAttachmentWritesTheSameBytes();
    void pictureOpensFromAPrivateFolderRemovedAtExit();
    void onlyPicturesOpen();

private:
    QStyleOptionViewItem optionFor(const QModelIndex& index) const;
    QModelIndex rowOf(qint64 recId) const;
    void openConversation(const QString& number);

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<ConversationView> view_;
    std::vector<qint64> wide_;  // message 2: a wide picture, a vCard
    std::vector<qint64> tall_;  // message 3: a tall picture
    std::vector<qint64> other_; // message 4: parts that are no picture to draw
    QByteArray widePng_;
};

void TestMmsView::init() {
    home_ = std::make_unique<TempHome>();
    store_ = std::make_unique<Store>(nullptr, kKey);
    MakeStore(*store_, home_->file(QStringLiteral("TrvData.mdb")), WithMms());
    Connection& db = store_->connection();
    widePng_ = seed::Png(400, 100);
    wide_ = seed::AddMms(
        db, 2,
        {seed::Bytes(QStringLiteral("application/smil"), QStringLiteral("smil.xml"), "<smil/>"),
         seed::Text(QStringLiteral("Look")),
         seed::Bytes(QStringLiteral("image/png"), QStringLiteral("wide.png"), widePng_),
         seed::Bytes(QStringLiteral("text/x-vcard"), QStringLiteral("ann.vcf"),
                     "BEGIN:VCARD\r\nEND:VCARD\r\n")},
        {{kPerson, MMS_ROLE_FROM}});
    tall_ = seed::AddMms(db, 3,
                         {seed::Bytes(QStringLiteral("image/png"), QStringLiteral("tall.png"),
                                      seed::Png(100, 400))});
    other_ = seed::AddMms(
        db, 4,
        {seed::Bytes(QStringLiteral("image/svg+xml"), QStringLiteral("drawing.svg"), kSvg),
         seed::Bytes(QStringLiteral("text/html"), QStringLiteral("page.html"), "<b>hi</b>"),
         seed::Bytes(QStringLiteral("audio/amr"), QStringLiteral("voice.amr"),
                     QByteArray(3000, 'a')),
         seed::Lost(QStringLiteral("image/jpeg"), QStringLiteral("lost.jpg")),
         // Claims to be a picture; its bytes are a drawing with a script.
         seed::Bytes(QStringLiteral("image/png"), QStringLiteral("liar.png"), kSvg)});
    seed::AddMms(db, 5, {seed::Text(QStringLiteral("first"))},
                 {{QStringLiteral("+15550000001"), MMS_ROLE_FROM},
                  {QStringLiteral("+15550000002"), MMS_ROLE_TO}});
    seed::AddMms(db, 6, {seed::Text(QStringLiteral("second"))},
                 {{QStringLiteral("+1 555 000 0001"), MMS_ROLE_FROM}});
    seed::AddMms(db, 7, {seed::Text(QStringLiteral("third"))},
                 {{QStringLiteral("+15550000002"), MMS_ROLE_FROM}});
    seed::AddMms(db, 8, {seed::Text(QStringLiteral("mine"))},
                 {{QStringLiteral("+15550000001"), MMS_ROLE_TO},
                  {QStringLiteral("+15550000002"), MMS_ROLE_TO}});
    PhoneKeys keys;
    SaveContactNames(db, {{QStringLiteral("+15550000001"), QStringLiteral("Ann")}}, keys);
}

void TestMmsView::cleanup() {
    view_.reset();
    store_.reset();
    home_.reset();
}

void TestMmsView::openConversation(const QString& number) {
    view_ = std::make_unique<ConversationView>();
    view_->resize(600, 1400);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    view_->open(store_->connection(), number);
}

QStyleOptionViewItem TestMmsView::optionFor(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.rect = view_->visualRect(index);
    option.font = view_->font();
    return option;
}

QModelIndex TestMmsView::rowOf(qint64 recId) const {
    ConversationModel* model = view_->conversation();
    for (int row = 0; row < model->rowCount(); ++row)
        if (const MessageRow* message = model->message(row); message && message->recId == recId)
            return model->index(row);
    return {};
}

void TestMmsView::pictureFitsTheBubbleKeepingItsShape_data() {
    QTest::addColumn<qint64>("recId");
    QTest::addColumn<int>("attachment");
    QTest::addColumn<double>("aspect"); // width / height
    QTest::newRow("wide, received") << qint64(2) << 0 << 4.0;
    QTest::newRow("tall, sent") << qint64(3) << 0 << 0.25;
}

void TestMmsView::pictureFitsTheBubbleKeepingItsShape() {
    QFETCH(qint64, recId);
    QFETCH(int, attachment);
    QFETCH(double, aspect);
    openConversation(kPerson);
    const QModelIndex index = rowOf(recId);
    QVERIFY(index.isValid());
    ConversationDelegate* bubbles = view_->bubbles();
    const QRect box = bubbles->attachmentRect(optionFor(index), index, attachment);
    // A placeholder of the box's size until the picture is decoded: the
    // row's height does not change when it comes.
    QCOMPARE(bubbles->pictureRect(optionFor(index), index, attachment), box);
    const int height = view_->visualRect(index).height();
    QSignalSpy ready(view_->conversation()->thumbnails(), &ThumbnailCache::ready);
    QTRY_VERIFY(bubbles->pictureRect(optionFor(index), index, attachment) != box);
    const QRect picture = bubbles->pictureRect(optionFor(index), index, attachment);
    const QRect bubble = bubbles->bubbleRect(optionFor(index), index);
    QVERIFY2(bubble.contains(picture), "the picture lies within its bubble");
    QVERIFY(box.contains(picture));
    QCOMPARE(qMax(picture.width(), picture.height()), box.width());
    QVERIFY(qAbs(double(picture.width()) / picture.height() - aspect) < 0.05 * aspect);
    QCOMPARE(view_->visualRect(index).height(), height);
    // Drawn from the cache once decoded: no second decode.
    QVERIFY(!ready.isEmpty());
    view_->viewport()->grab();
    QCOMPARE(view_->conversation()->thumbnails()->pending(), 0);
}

void TestMmsView::otherPartsAreChips_data() {
    QTest::addColumn<qint64>("recId");
    QTest::addColumn<int>("attachment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::newRow("vCard") << qint64(2) << 1 << "ann.vcf" << false;
    QTest::newRow("SVG") << qint64(4) << 0 << "drawing.svg" << false;
    QTest::newRow("HTML") << qint64(4) << 1 << "page.html" << false;
    QTest::newRow("audio") << qint64(4) << 2 << "voice.amr" << false;
    QTest::newRow("unreadable picture") << qint64(4) << 3 << "lost.jpg" << false;
    // Drawn in a picture's place only if its bytes decode: they do not.
    QTest::newRow("drawing posing as PNG") << qint64(4) << 4 << "liar.png" << true;
}

void TestMmsView::otherPartsAreChips() {
    QFETCH(qint64, recId);
    QFETCH(int, attachment);
    QFETCH(QString, name);
    QFETCH(bool, picture);
    openConversation(kPerson);
    const QModelIndex index = rowOf(recId);
    const BubbleMms* mms = view_->conversation()->mms(index.row());
    QVERIFY(mms);
    const MmsPart& part = mms->attachments.at(size_t(attachment));
    QCOMPARE(part.fileName, name);
    QCOMPARE(isPicturePart(part), picture);
    ConversationDelegate* bubbles = view_->bubbles();
    const QRect rect = bubbles->attachmentRect(optionFor(index), index, attachment);
    QVERIFY(!rect.isEmpty());
    QVERIFY(bubbles->bubbleRect(optionFor(index), index).contains(rect));
    ThumbnailCache* thumbnails = view_->conversation()->thumbnails();
    if (!picture) {
        // A chip: one line high, never decoded.
        QVERIFY(rect.height() < QFontMetrics(view_->font()).height() * 3);
        QVERIFY(bubbles->pictureRect(optionFor(index), index, attachment).isEmpty());
        QCOMPARE(thumbnails->pending(), 0);
        return;
    }
    QVERIFY(bubbles->pictureRect(optionFor(index), index, attachment).isValid());
    QTRY_VERIFY(thumbnails->failed(part.partId, rect.size()));
    QCOMPARE(bubbles->pictureRect(optionFor(index), index, attachment), rect);
    QVERIFY(ThumbnailCache::decode(kSvg, QSize(100, 100)).isNull());
}

void TestMmsView::groupNamesEachSenderAboveTheirBubbles() {
    openConversation(kGroup);
    ConversationModel* model = view_->conversation();
    QVERIFY(model->isGroup());
    QStringList above;
    for (qint64 recId : {5, 6, 7, 8}) {
        const QModelIndex index = rowOf(recId);
        QVERIFY(index.isValid());
        const QString sender = index.data(ConversationModel::SenderRole).toString();
        const QRect name = view_->bubbles()->senderRect(optionFor(index), index);
        QCOMPARE(name.isEmpty(), sender.isEmpty());
        if (!name.isEmpty())
            QVERIFY(name.bottom() < view_->bubbles()->bubbleRect(optionFor(index), index).top());
        above << sender;
    }
    // Ann's second message follows her first (spelt otherwise): named once.
    QCOMPARE(above, (QStringList{QStringLiteral("Ann"), QString(), QStringLiteral("+15550000002"),
                                 QString()}));
    // A one-person conversation names no one.
    openConversation(kPerson);
    QVERIFY(rowOf(2).data(ConversationModel::SenderRole).toString().isEmpty());
}

void TestMmsView::groupIsOneNodeNamedByItsMembers() {
    MainTree tree;
    tree.BuildTree();
    Connection& db = store_->connection();
    tree.SetContacts(ReadContactCounts(db), ReadContactNames(db));
    QTreeWidgetItem* contacts = tree.ContactsNode();
    const TreeNodeData* group = nullptr;
    for (int i = 0; i < contacts->childCount(); ++i)
        if (HasThread(*MainTree::NodeData(contacts->child(i)), QStringLiteral("9")))
            group = MainTree::NodeData(contacts->child(i));
    QVERIFY(group);
    QCOMPARE(group->caption, QStringLiteral("Ann, +15550000002"));
    QCOMPARE(group->count, 4);
    MainQueryModel list(*store_);
    list.ApplyFilter(ScopeOf(group, {}));
    list.fetchMore({});
    QStringList bodies;
    for (int row = 0; row < list.rowCount(); ++row)
        bodies << list.message(row)->body;
    bodies.sort();
    QCOMPARE(bodies, (QStringList{"first", "mine", "second", "third"}));
}

void TestMmsView::tableMarksMmsAndDetailListsAttachments() {
    MainQueryModel list(*store_);
    list.ApplyFilter(MessageScope::all({}));
    while (list.canFetchMore({}))
        list.fetchMore({});
    QCOMPARE(list.rowCount(), 9);
    QList<int> counts;
    QStringList marks;
    for (int row = 0; row < 5; ++row) {
        const QModelIndex content = list.index(row, MainQueryModel::ContentColumn);
        counts << content.data(MainQueryModel::AttachmentsRole).toInt();
        marks << content.data(MainQueryModel::MarkRole).toString();
    }
    // The layout and text parts are no attachments.
    QCOMPARE(counts, (QList<int>{-1, 2, 1, 5, 0}));
    QCOMPARE(marks, (QStringList{QString(), "MMS (2)", "MMS (1)", "MMS (5)", "MMS"}));
    const QModelIndex sms = list.index(0, MainQueryModel::ContentColumn);
    const QModelIndex mms = list.index(1, MainQueryModel::ContentColumn);
    QVERIFY(sms.data(Qt::ToolTipRole).isNull());
    QCOMPARE(mms.data(Qt::ToolTipRole).toString(), QStringLiteral("MMS, 2 attachments"));
    QCOMPARE(list.index(1, MainQueryModel::StatusColumn).data().toString(),
             MainQueryModel::statusLabel(1));
    // The grid's delegate puts the mark before the text, on a badge.
    struct Cells : MessageRowDelegate {
        using MessageRowDelegate::initStyleOption;
    } cells;
    QStyleOptionViewItem plain;
    cells.initStyleOption(&plain, sms);
    QVERIFY(!(plain.features & QStyleOptionViewItem::HasDecoration));
    QStyleOptionViewItem marked;
    cells.initStyleOption(&marked, mms);
    QVERIFY(marked.features & QStyleOptionViewItem::HasDecoration);
    QVERIFY(marked.decorationSize.width() >
            QFontMetrics(marked.font).horizontalAdvance(QStringLiteral("MMS")));
    QCOMPARE(marked.text, QStringLiteral("Look"));

    const QString detail = list.detailOf(1);
    QVERIFY2(
        detail.contains(QStringLiteral(" Content:Look\nAttachments:\n  wide.png (image/png, ")),
        qPrintable(detail));
    QVERIFY(detail.contains(QStringLiteral("  ann.vcf (text/x-vcard, 24 bytes)")));
    QVERIFY(!detail.contains(QStringLiteral("smil")));
    QVERIFY(
        list.detailOf(3).contains(QStringLiteral("  lost.jpg (image/jpeg, could not be read)")));
    QVERIFY(!list.detailOf(0).contains(QStringLiteral("Attachments")));
    // The conversation's detail lists them too.
    openConversation(kPerson);
    QCOMPARE(view_->conversation()->detailText(rowOf(2).row()), detail);
}

void TestMmsView::saveAttachmentWritesTheSameBytes() {
    UiPrompts prompts;
    QString asked;
    QString answer = home_->file(QStringLiteral("saved.png"));
    prompts.attachmentSaveName = [&](QWidget*, const QString& suggested) {
        asked = suggested;
        return answer;
    };
    QWidget window;
    AttachmentActions actions(*store_, prompts, &window);
    QSignalSpy said(&actions, &AttachmentActions::status);
    const std::vector<MmsPart> parts = MmsReader(store_->connection()).parts(2);
    const MmsPart& wide = parts.at(2);
    QCOMPARE(wide.fileName, QStringLiteral("wide.png"));
    QVERIFY(actions.saveAttachment(wide));
    QCOMPARE(QFileInfo(asked).fileName(), QStringLiteral("wide.png"));
    QFile saved(answer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), widePng_);

    // Cancelled: nothing written, nothing said.
    answer.clear();
    said.clear();
    QVERIFY(!actions.saveAttachment(wide));
    QVERIFY(said.isEmpty());
    // A part kept without its bytes is refused by its name.
    const MmsPart lost = MmsReader(store_->connection()).parts(4).at(3);
    answer = home_->file(QStringLiteral("lost.jpg"));
    QVERIFY(!actions.saveAttachment(lost));
    QVERIFY(!QFileInfo::exists(answer));
    QVERIFY(said.last().at(0).toString().contains(QStringLiteral("lost.jpg")));
}

void TestMmsView::pictureOpensFromAPrivateFolderRemovedAtExit() {
    // A part name that tries to climb out of the folder.
    seed::AddMms(store_->connection(), 9,
                 {seed::Bytes(QStringLiteral("image/png"), QStringLiteral("../../escape"),
                              seed::Png(30, 20))});
    UiPrompts prompts;
    QList<QUrl> opened;
    prompts.openUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    QString folder;
    {
        QWidget window;
        AttachmentActions actions(*store_, prompts, &window);
        const std::vector<MmsPart> wide = MmsReader(store_->connection()).parts(2);
        QVERIFY(actions.openPicture(wide.at(2)));
        QVERIFY(actions.openPicture(MmsReader(store_->connection()).parts(9).at(0)));
        QCOMPARE(opened.size(), 2);
        folder = actions.privateFolder();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(int(QFileInfo(folder).permissions().toInt() & 0x0077), 0);
        const QString first = opened.at(0).toLocalFile();
        QCOMPARE(QFileInfo(first).dir().path(), folder);
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("wide.png"));
        QFile copy(first);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), widePng_);
        // The climbing name stays in the folder, with the picture's ending.
        const QFileInfo escaped(opened.at(1).toLocalFile());
        QCOMPARE(escaped.dir().path(), folder);
        QVERIFY(escaped.fileName().endsWith(QStringLiteral(".png")));
        QVERIFY(escaped.exists());
    }
    QVERIFY(!QFileInfo::exists(folder));
}

void TestMmsView::onlyPicturesOpen() {
    UiPrompts prompts;
    int opened = 0;
    prompts.openUrl = [&](const QUrl&) { return ++opened > 0; };
    QWidget window;
    AttachmentActions actions(*store_, prompts, &window);
    const std::vector<MmsPart> parts = MmsReader(store_->connection()).parts(4);
    // The drawing, the page, the sound, the lost picture and the drawing
    // posing as a PNG: none reaches the desktop.
    for (const MmsPart& part : parts)
        QVERIFY2(!actions.openPicture(part), qPrintable(part.fileName));
    QCOMPARE(opened, 0);
    if (!actions.privateFolder().isEmpty())
        QCOMPARE(QDir(actions.privateFolder()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestMmsView)
#include "TestMmsView.moc"
