#pragma once

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUrl>
#include <memory>

class QAbstractItemView;
class QTextLayout;

namespace trv {

// Paints a conversation's rows (ConversationModel): the other person's
// messages in bubbles on the left, the user's own on the right, each with
// its time (and "Draft" or "Not sent" where it applies), and a day row as a
// centred line. Text wraps within three quarters of the view's width and
// takes its direction from its own script. Every colour comes from the
// palette, so light and dark themes both read. Links, phone numbers and the
// keyword of a hit are marked in the text.
class ConversationDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // view: whose width the text wraps to.
    explicit ConversationDelegate(QAbstractItemView* view);
    ~ConversationDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The bubble of a message row within option.rect; empty for a day row.
    QRect bubbleRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where the attachment-th attachment of an MMS row is drawn: a
    // picture's box (its thumbnail is fitted within it, see pictureRect()),
    // or a chip; empty when there is none.
    QRect attachmentRect(const QStyleOptionViewItem& option, const QModelIndex& index,
                         int attachment) const;
    // Where a picture's thumbnail is drawn, its aspect kept within its box;
    // the box while the thumbnail is not decoded.
    QRect pictureRect(const QStyleOptionViewItem& option, const QModelIndex& index,
                      int attachment) const;
    // The attachment under pos (view coordinates); -1 for none.
    int attachmentAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                     const QPoint& pos) const;
    // Where the sender's name is drawn above a group's bubble; empty when
    // none is.
    QRect senderRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The link or phone number under pos (view coordinates), if any.
    QUrl linkAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                const QPoint& pos) const;
    // Forgets the heights worked out so far (another conversation shown).
    void forgetHeights() { heights_.clear(); }

private:
    struct Bubble;
    Bubble layOut(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    int wrapWidth(const QStyleOptionViewItem& option) const;
    void paintDay(QPainter* painter, const QStyleOptionViewItem& option,
                  const QModelIndex& index) const;
    void paintAttachments(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index, const Bubble& b, const QColor& fill,
                          const QColor& ink) const;

    QPointer<QAbstractItemView> view_;
    // A message's height by RecID at heightsWidth_: the view lays out every
    // row read so far each time older ones come, and laying out each text
    // again would make that slower with every chunk.
    mutable QHash<qint64, int> heights_;
    mutable int heightsWidth_ = -1;
};

} // namespace trv
