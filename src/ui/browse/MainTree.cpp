#include "ui/browse/MainTree.h"

#include "app/UFun.h"
#include "store/ContactNames.h"
#include "ui/browse/TreeNodes.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace trv {
namespace {

// Space above and below a node's picture or text.
constexpr int ROW_MARGIN = 2;

constexpr const char* PICTURE_FILES[6] = {
    ":/icons/tree0-root.png",    ":/icons/tree1-contacts.png",
    ":/icons/tree2-folder.png",  ":/icons/tree3-folder-focused.png",
    ":/icons/tree4-contact.png", ":/icons/tree5-contact-focused.png"};

// A node with its record; text and picture are asked of the tree each time.
class TreeNodeItem : public QTreeWidgetItem {
public:
    explicit TreeNodeItem(const TreeNodeData& data) : data_(data) {}
    TreeNodeData& record() { return data_; }

    QVariant data(int column, int role) const override {
        auto* tree = static_cast<MainTree*>(treeWidget());
        auto* self = const_cast<TreeNodeItem*>(this);
        if (tree && role == Qt::DisplayRole)
            return tree->MainTreeGetText(self);
        if (tree && role == Qt::DecorationRole)
            return tree->Picture(tree->MainTreeGetImageIndex(self));
        if (tree && role == Qt::SizeHintRole)
            return QSize(0, tree->rowHeight());
        return QTreeWidgetItem::data(column, role);
    }

private:
    TreeNodeData data_;
};

// Draws items without the focus rectangle.
class NoFocusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

} // namespace

MainTree::MainTree(QWidget* parent) : QTreeWidget(parent) {
    for (int i = 0; i < 6; ++i)
        pictures_[size_t(i)] = QIcon(QString::fromLatin1(PICTURE_FILES[i]));
    applyLook();
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem* item = SelectedNode())
            if (TreeNodeData* record = NodeData(item))
                Q_EMIT MainTreeChange(record);
    });
    // The picture follows the focus.
    connect(this, &QTreeWidget::currentItemChanged, viewport(), qOverload<>(&QWidget::update));
}

MainTree::~MainTree() = default;

int MainTree::rowHeight() const {
    return std::max(iconSize().height(), fontMetrics().height()) + 2 * ROW_MARGIN;
}

void MainTree::applyLook() {
    setColumnCount(1);
    setHeaderHidden(true);
    // The pictures as large as the desktop draws small icons, so a bigger
    // or smaller icon theme, and more contacts, fit as everywhere else.
    const int picture = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    setIconSize(QSize(picture, picture));
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new NoFocusDelegate(this));
    // A style that draws tree lines and expand buttons.
    if (QStyle* lines = QStyleFactory::create(QStringLiteral("Windows"))) {
        lines->setParent(this);
        setStyle(lines);
    }
    // The theme's own colours; only the selection keeps its colour when the
    // tree loses the keyboard focus.
    QPalette p = palette();
    for (auto group : {QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(group, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
    setAutoFillBackground(true);
}

QIcon MainTree::Picture(int index) const {
    return index >= 0 && index < 6 ? pictures_[size_t(index)] : QIcon();
}

TreeNodeData* MainTree::NodeData(QTreeWidgetItem* item) {
    return item ? &static_cast<TreeNodeItem*>(item)->record() : nullptr;
}

QTreeWidgetItem* MainTree::addNode(QTreeWidgetItem* parent, const TreeNodeData& record) {
    auto* item = new TreeNodeItem(record);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

void MainTree::BuildTree() {
    root_ = addNode(nullptr, {QStringLiteral(QT_TR_NOOP("Sms")), 0, KIND_ROOT, {}, 0, 0, {}});
    folders_ =
        addNode(root_, {QStringLiteral(QT_TR_NOOP("Folders")), 0, KIND_FOLDERS, {}, 0, 0, {}});
    folders_->setExpanded(true);
    folderList_.clear();
    for (int i = 0; i < FOLDER_COUNT; ++i) {
        QTreeWidgetItem* folder = addNode(folders_, FolderNode(i));
        folderList_.push_back(NodeData(folder));
    }
    contacts_ =
        addNode(root_, {QStringLiteral(QT_TR_NOOP("Contacts")), 0, KIND_CONTACTS, {}, 1, 1, {}});
    contacts_->setExpanded(true);
    root_->setExpanded(true);
}

void MainTree::FreeTree() {
    folderList_.clear();
}

void MainTree::SetContacts(const std::vector<ContactCount>& contacts, ContactNameBook names) {
    if (!contacts_)
        return;
    qDeleteAll(contacts_->takeChildren());
    // The names' keys are those the threads are grouped by: each worked out once.
    const std::vector<ContactGroup> people = GroupContacts(contacts, names.keys());
    for (size_t n = 0; n < people.size(); ++n) {
        TreeNodeData node = ContactNode(people[n], qint32(n));
        node.caption = names.caption(node.caption);
        addNode(contacts_, node);
    }
}

void MainTree::SetFolderCounts(const std::array<qint32, FOLDER_COUNT>& counts) {
    for (size_t i = 0; i < folderList_.size() && i < counts.size(); ++i)
        folderList_[i]->count = counts[i];
    viewport()->update();
}

QString MainTree::MainTreeGetText(QTreeWidgetItem* item) const {
    const TreeNodeData* record = NodeData(item);
    if (!record)
        return {};
    // A contact's caption is the phone's data; a conversation the phone kept
    // without a number still needs one. The fixed nodes' captions are shown
    // in the user's language, and stay English in the records.
    TreeNodeData shown = *record;
    if (IsContactKind(record->kind)) {
        if (record->caption.isEmpty())
            shown.caption = tr("(no number)");
        return NodeText(shown);
    }
    shown.caption = tr(record->caption.toUtf8().constData());
    return NodeText(shown);
}

QString MainTree::captionOf(const TreeNodeData* record) const {
    for (QTreeWidgetItemIterator it(const_cast<MainTree*>(this)); record && *it; ++it)
        if (NodeData(*it) == record)
            return MainTreeGetText(*it);
    return record ? record->caption : QString();
}

void MainTree::selectQuietly(QTreeWidgetItem* item) {
    if (!item || SelectedNode() == item)
        return;
    const QSignalBlocker quiet(this);
    clearSelection();
    item->setSelected(true);
    viewport()->update();
}

int MainTree::MainTreeGetImageIndex(QTreeWidgetItem* item) const {
    const TreeNodeData* record = NodeData(item);
    if (!record)
        return -1;
    return item == currentItem() ? record->focusedImageIndex : record->imageIndex;
}

QTreeWidgetItem* MainTree::SelectedNode() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void MainTree::lower(QTreeWidgetItem* item) {
    TreeNodeData* record = NodeData(item);
    record->count = NotBelow(0, record->count - 1);
    viewport()->update(visualItemRect(item));
}

// With F the focused node: F is lowered; the folders are searched unless F
// is a folder or the root, the contacts unless F is a contact or the root.
void MainTree::DecrementTreeCounts(std::optional<qint32> typeTag, const QString& threadId) {
    QTreeWidgetItem* focused = currentItem();
    const qint32 kind = focused ? NodeData(focused)->kind : -1;
    if (focused)
        lower(focused);
    const bool upper = !focused || kind == KIND_FOLDERS || kind == KIND_CONTACTS;
    if (upper || IsContactKind(kind))
        searchFolders(typeTag);
    if (upper || IsFolderKind(kind))
        searchContacts(threadId);
}

void MainTree::searchFolders(std::optional<qint32> typeTag) {
    if (!folders_ || !typeTag)
        return;
    for (int i = 0; i < folders_->childCount(); ++i) {
        if (NodeData(folders_->child(i))->key.toInt() == *typeTag) {
            lower(folders_->child(i));
            return;
        }
    }
}

void MainTree::searchContacts(const QString& threadId) {
    if (!contacts_)
        return;
    for (int i = 0; i < contacts_->childCount(); ++i) {
        if (HasThread(*NodeData(contacts_->child(i)), threadId)) {
            lower(contacts_->child(i));
            return;
        }
    }
}

int MainTree::CaptionRight(QTreeWidgetItem* item) const {
    const QRect rect = visualItemRect(item);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return rect.left() + margin + iconSize().width() + 2 * margin +
           fontMetrics().horizontalAdvance(MainTreeGetText(item)) + margin;
}

void MainTree::MainTreeNodeClick(QTreeWidgetItem* item) {
    // Selects without moving the focus.
    selectionModel()->select(indexFromItem(item), QItemSelectionModel::ClearAndSelect);
}

void MainTree::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item && event->button() == Qt::LeftButton && event->position().x() > CaptionRight(item)) {
        MainTreeNodeClick(item);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

} // namespace trv
