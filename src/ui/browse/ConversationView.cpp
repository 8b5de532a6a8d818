#include "ui/browse/ConversationView.h"

#include "ui/browse/ConversationDelegate.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ThumbnailCache.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>

namespace trv {

ConversationView::ConversationView(QWidget* parent)
    : QListView(parent), model_(new ConversationModel(this)),
      delegate_(new ConversationDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Bubbles wrap to the width: a new width lays them out again.
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(false);
    setWordWrap(true);
    setMouseTracking(true);
    setAccessibleName(tr("Conversation"));
    connect(model_, &QAbstractItemModel::modelReset, delegate_,
            &ConversationDelegate::forgetHeights);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ConversationView::fetchWhileNearTop);
    // A picture decoded off the window's thread is drawn where it sits.
    connect(model_->thumbnails(), &ThumbnailCache::ready, viewport(),
            qOverload<>(&QWidget::update));
}

void ConversationView::open(Connection& connection, const QString& number, const QString& keyword) {
    fetching_ = true; // the reset scrolls to the top: nothing to read there yet
    try {
        model_->open(connection, number, keyword);
    } catch (...) {
        fetching_ = false;
        throw;
    }
    fetching_ = false;
    showNewest();
    // With a keyword, the newest match is chosen.
    if (!keyword.isEmpty()) {
        selectionModel()->clearCurrentIndex();
        findHit(false);
    }
}

void ConversationView::close() {
    model_->close();
}

void ConversationView::showNewest() {
    executeDelayedItemsLayout();
    // A short first chunk that leaves the view without a scroll bar is
    // followed by older ones until the view is full.
    while (verticalScrollBar()->maximum() == 0 && model_->canFetchOlder()) {
        if (model_->fetchOlder() == 0)
            break;
        executeDelayedItemsLayout();
    }
    scrollToBottom();
    const int last = model_->rowCount() - 1;
    if (last >= 0)
        selectionModel()->setCurrentIndex(model_->index(last), QItemSelectionModel::NoUpdate);
}

int ConversationView::fetchOlderInPlace() {
    QScrollBar* bar = verticalScrollBar();
    const int fromBottom = bar->maximum() - bar->value();
    fetching_ = true;
    const int moved = model_->fetchOlder();
    executeDelayedItemsLayout();
    bar->setValue(bar->maximum() - fromBottom);
    fetching_ = false;
    return moved;
}

// Older messages are read while less than a screen lies above the view.
void ConversationView::fetchWhileNearTop() {
    if (fetching_)
        return;
    if (verticalScrollBar()->value() < viewport()->height() && model_->canFetchOlder())
        fetchOlderInPlace();
}

void ConversationView::resizeEvent(QResizeEvent* event) {
    // Kept at the newest message while it is shown at the bottom.
    QScrollBar* bar = verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    QListView::resizeEvent(event);
    if (atBottom) {
        executeDelayedItemsLayout();
        scrollToBottom();
    }
}

bool ConversationView::findHit(bool forward) {
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : (forward ? -1 : model_->rowCount());
    for (;;) {
        row += forward ? 1 : -1;
        if (row >= model_->rowCount())
            return false;
        if (row < 0) {
            if (!model_->hitsAhead() || !model_->canFetchOlder())
                return false;
            row += fetchOlderInPlace() + 1; // back onto the old top, then above it
            continue;
        }
        const QModelIndex at = model_->index(row);
        if (at.data(ConversationModel::HitRole).toBool()) {
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
            scrollTo(at, QAbstractItemView::PositionAtCenter);
            return true;
        }
    }
}

QString ConversationView::selectedText() const {
    QModelIndexList chosen = selectionModel()->selectedIndexes();
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList texts;
    for (const QModelIndex& index : chosen)
        if (!index.data(ConversationModel::DayRowRole).toBool())
            texts << index.data(Qt::DisplayRole).toString();
    return texts.join(QLatin1Char('\n'));
}

void ConversationView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        if (const QString text = selectedText(); !text.isEmpty())
            QApplication::clipboard()->setText(text);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

QUrl ConversationView::linkUnder(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return delegate_->linkAt(option, index, pos);
}

std::optional<std::pair<qint64, MmsPart>>
ConversationView::attachmentUnder(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    const BubbleMms* mms = index.isValid() ? model_->mms(index.row()) : nullptr;
    if (!mms)
        return std::nullopt;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    const int at = delegate_->attachmentAt(option, index, pos);
    if (at < 0)
        return std::nullopt;
    return std::pair{model_->message(index.row())->recId, mms->attachments[size_t(at)]};
}

void ConversationView::contextMenuEvent(QContextMenuEvent* event) {
    const auto under = attachmentUnder(event->pos());
    if (!under) {
        QListView::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    if (isPicturePart(under->second))
        menu.addAction(tr("Open Picture"), this,
                       [this, &under] { Q_EMIT pictureActivated(under->first, under->second); });
    menu.addAction(tr("Save Attachment\u2026"), this,
                   [this, &under] { Q_EMIT saveAttachmentRequested(under->first, under->second); });
    menu.exec(event->globalPos());
}

void ConversationView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const auto under = attachmentUnder(pos);
    if (linkUnder(pos).isValid() || (under && isPicturePart(under->second)))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QListView::mouseMoveEvent(event);
}

void ConversationView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (const QUrl link = linkUnder(pos); link.isValid()) {
        Q_EMIT linkActivated(link);
        return;
    }
    if (const auto under = attachmentUnder(pos); under && isPicturePart(under->second))
        Q_EMIT pictureActivated(under->first, under->second);
}

} // namespace trv
