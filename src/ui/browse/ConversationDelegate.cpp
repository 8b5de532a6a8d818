#include "ui/browse/ConversationDelegate.h"

#include "output/LineSeparators.h"
#include "output/TextLinks.h"
#include "ui/browse/AttachmentText.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ThumbnailCache.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace trv {
namespace {

constexpr int SIDE_MARGIN = 10; // between a bubble and the view's edge
constexpr int ROW_GAP = 3;      // above and below a bubble
constexpr int PAD_X = 10;       // inside a bubble
constexpr int PAD_Y = 6;
constexpr int META_GAP = 2; // between the text and the time
constexpr qreal RADIUS = 10;
constexpr int DAY_PAD = 8;         // above and below a day row's text
constexpr qreal WRAP_SHARE = 0.75; // of the view's width a bubble may take
constexpr int PICTURE_SIDE = 220;  // a thumbnail's box, at most
constexpr int ATTACHMENT_GAP = 4;  // below each picture or chip
constexpr int CHIP_PAD_X = 8;
constexpr int CHIP_PAD_Y = 3;
constexpr int SENDER_GAP = 1; // between a sender's name and the bubble

// The time line's font; bold when it carries a mark.
QFont MetaFont(const QFont& font, bool marked) {
    QFont small = font;
    small.setBold(marked);
    if (font.pixelSize() > 0)
        small.setPixelSize(qMax(8, font.pixelSize() * 85 / 100));
    else if (font.pointSizeF() > 0)
        small.setPointSizeF(font.pointSizeF() * 0.85);
    return small;
}

QString MetaText(const QModelIndex& index) {
    const QString mark = index.data(ConversationModel::MarkRole).toString();
    const QString time = index.data(ConversationModel::TimeRole).toString();
    if (mark.isEmpty())
        return time;
    return time.isEmpty() ? mark : mark + QStringLiteral(" \u00b7 ") + time;
}

// Lays text out in lines no wider than width; returns the widest line.
qreal LayOutLines(QTextLayout& layout, qreal width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Arabic or Hebrew text runs right to left, whichever side it sits on.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

// A colour that reads on fill, else the text's own colour: a dark theme
// may keep a dark blue link colour meant for a light background.
QColor ReadableOn(const QColor& wanted, const QColor& fill, const QColor& ink) {
    return qAbs(wanted.lightness() - fill.lightness()) >= 100 ? wanted : ink;
}

} // namespace

struct ConversationDelegate::Bubble {
    std::unique_ptr<QTextLayout> text;
    QRect bubble;
    QPoint textAt; // the text layout's origin
    QRect meta;
    QRect sender; // a group's sender name, above the bubble
    bool own = false;
    // An MMS's attachments, each a picture's box or a chip, in part order.
    const BubbleMms* mms = nullptr;
    std::vector<QRect> attachments;
};

namespace {

const BubbleMms* MmsOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const ConversationModel*>(index.model());
    return model ? model->mms(index.row()) : nullptr;
}

ThumbnailCache* ThumbnailsOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const ConversationModel*>(index.model());
    return model ? model->thumbnails() : nullptr;
}

// A picture's box: square, as wide as a bubble may be at most.
QSize PictureBox(int wrap) {
    const int side = qMin(PICTURE_SIDE, wrap);
    return QSize(side, side);
}

// Where a thumbnail of this size is drawn: fitted in its box, centred.
QRect FittedIn(const QRect& box, QSize picture) {
    const QSize fitted = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.left() + (box.width() - fitted.width()) / 2,
                 box.top() + (box.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

} // namespace

ConversationDelegate::ConversationDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view) {}

ConversationDelegate::~ConversationDelegate() = default;

int ConversationDelegate::wrapWidth(const QStyleOptionViewItem& option) const {
    int width = view_ ? view_->viewport()->width() : option.rect.width();
    if (width <= 0)
        width = 400;
    return qMax(40, int(width * WRAP_SHARE) - 2 * PAD_X);
}

ConversationDelegate::Bubble ConversationDelegate::layOut(const QStyleOptionViewItem& option,
                                                          const QModelIndex& index) const {
    Bubble b;
    b.own = index.data(ConversationModel::OwnRole).toBool();
    b.mms = MmsOf(index);
    const int wrap = wrapWidth(option);
    QString body = index.data(Qt::DisplayRole).toString();
    body = WithLineSeparators(body);
    b.text = std::make_unique<QTextLayout>(body, option.font);
    const qreal widest = LayOutLines(*b.text, wrap);
    // A picture sent without words has no text line.
    const bool noText = body.isEmpty() && b.mms && !b.mms->attachments.empty();
    const QSize textSize =
        noText ? QSize() : QSize(qCeil(widest), qCeil(b.text->boundingRect().height()));
    const QFontMetrics meta(
        MetaFont(option.font, !index.data(ConversationModel::MarkRole).toString().isEmpty()));
    const QSize metaSize(meta.horizontalAdvance(MetaText(index)), meta.height());

    // The attachments stacked above the text, at offsets within the content.
    int contentWidth = qMax(textSize.width(), metaSize.width());
    int y = 0;
    if (b.mms) {
        const QFontMetrics chipFont(option.font);
        for (const MmsPart& part : b.mms->attachments) {
            QSize size = PictureBox(wrap);
            if (!isPicturePart(part))
                size = QSize(qMin(wrap, chipFont.horizontalAdvance(AttachmentText::chip(part)) +
                                            2 * CHIP_PAD_X),
                             chipFont.height() + 2 * CHIP_PAD_Y);
            b.attachments.emplace_back(QPoint(0, y), size);
            y += size.height() + ATTACHMENT_GAP;
            contentWidth = qMax(contentWidth, size.width());
        }
    }
    const int width = contentWidth + 2 * PAD_X;
    const int height = y + textSize.height() + META_GAP + metaSize.height() + 2 * PAD_Y;
    const QRect row = option.rect;
    const int left = b.own ? row.right() - SIDE_MARGIN - width + 1 : row.left() + SIDE_MARGIN;
    int top = row.top() + ROW_GAP;
    if (const QString sender = index.data(ConversationModel::SenderRole).toString();
        !sender.isEmpty()) {
        const QFontMetrics name(MetaFont(option.font, true));
        b.sender =
            QRect(left + PAD_X, top, qMin(name.horizontalAdvance(sender), wrap), name.height());
        top += name.height() + SENDER_GAP;
    }
    b.bubble = QRect(left, top, width, height);
    const QPoint content = b.bubble.topLeft() + QPoint(PAD_X, PAD_Y);
    for (QRect& attachment : b.attachments)
        attachment.translate(content);
    b.textAt = content + QPoint(0, y);
    b.meta = QRect(b.bubble.right() - PAD_X - metaSize.width() + 1,
                   b.bubble.bottom() - PAD_Y - metaSize.height() + 1, metaSize.width(),
                   metaSize.height());
    return b;
}

QSize ConversationDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const int width = view_ ? view_->viewport()->width() : option.rect.width();
    // Asked for every row read so far at each layout: the row itself, not
    // its roles, says what it is.
    const auto* model = qobject_cast<const ConversationModel*>(index.model());
    const MessageRow* message = model ? model->message(index.row()) : nullptr;
    if (!message)
        return QSize(width, QFontMetrics(option.font).height() + 2 * DAY_PAD);
    if (width != heightsWidth_) {
        heights_.clear();
        heightsWidth_ = width;
    }
    // A sender's name above the bubble comes and goes as older rows are
    // put in front: the height is kept for either.
    const bool named =
        model->isGroup() && !index.data(ConversationModel::SenderRole).toString().isEmpty();
    const qint64 recId = message->recId * 2 + named;
    auto known = heights_.constFind(recId);
    if (known == heights_.constEnd()) {
        QStyleOptionViewItem at = option;
        at.rect = QRect(0, 0, width, 0);
        const Bubble b = layOut(at, index);
        known = heights_.insert(recId, b.bubble.bottom() + 1 + ROW_GAP);
    }
    return QSize(width, *known);
}

QRect ConversationDelegate::bubbleRect(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    if (index.data(ConversationModel::DayRowRole).toBool())
        return {};
    return layOut(option, index).bubble;
}

QRect ConversationDelegate::attachmentRect(const QStyleOptionViewItem& option,
                                           const QModelIndex& index, int attachment) const {
    if (index.data(ConversationModel::DayRowRole).toBool())
        return {};
    const Bubble b = layOut(option, index);
    return attachment >= 0 && attachment < int(b.attachments.size())
               ? b.attachments[size_t(attachment)]
               : QRect();
}

QRect ConversationDelegate::pictureRect(const QStyleOptionViewItem& option,
                                        const QModelIndex& index, int attachment) const {
    const QRect box = attachmentRect(option, index, attachment);
    const BubbleMms* mms = MmsOf(index);
    ThumbnailCache* thumbnails = ThumbnailsOf(index);
    if (box.isEmpty() || !mms || !thumbnails ||
        !isPicturePart(mms->attachments[size_t(attachment)]))
        return {};
    const QImage image =
        thumbnails->thumbnail(mms->attachments[size_t(attachment)].partId, box.size());
    return image.isNull() ? box : FittedIn(box, image.size());
}

int ConversationDelegate::attachmentAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                       const QPoint& pos) const {
    if (index.data(ConversationModel::DayRowRole).toBool())
        return -1;
    const Bubble b = layOut(option, index);
    for (size_t i = 0; i < b.attachments.size(); ++i)
        if (b.attachments[i].contains(pos))
            return int(i);
    return -1;
}

QRect ConversationDelegate::senderRect(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    if (index.data(ConversationModel::DayRowRole).toBool())
        return {};
    return layOut(option, index).sender;
}

void ConversationDelegate::paintAttachments(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index, const Bubble& b,
                                            const QColor& fill, const QColor& ink) const {
    if (!b.mms)
        return;
    ThumbnailCache* thumbnails = ThumbnailsOf(index);
    const QPalette& palette = option.palette;
    for (size_t i = 0; i < b.attachments.size(); ++i) {
        const MmsPart& part = b.mms->attachments[i];
        const QRect& box = b.attachments[i];
        const bool picture = isPicturePart(part);
        if (picture && thumbnails) {
            // The thumbnail once decoded (ready() repaints), a placeholder
            // until then, the part's name when its bytes are no picture.
            const QImage image = thumbnails->thumbnail(part.partId, box.size());
            if (!image.isNull()) {
                painter->drawImage(FittedIn(box, image.size()), image);
                continue;
            }
            painter->fillRect(box, palette.color(QPalette::Mid));
            if (!thumbnails->failed(part.partId, box.size()))
                continue;
            painter->setPen(palette.color(QPalette::ButtonText));
            painter->drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                              AttachmentText::chip(part));
            continue;
        }
        // Any other part is its name and size on a chip: never rendered.
        QPainterPath chip;
        chip.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2.0,
                            box.height() / 2.0);
        painter->fillPath(chip, ink);
        painter->setPen(fill);
        painter->drawText(box.adjusted(CHIP_PAD_X, 0, -CHIP_PAD_X, 0), Qt::AlignVCenter,
                          QFontMetrics(option.font)
                              .elidedText(AttachmentText::chip(part), Qt::ElideMiddle,
                                          box.width() - 2 * CHIP_PAD_X));
    }
}

QUrl ConversationDelegate::linkAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                  const QPoint& pos) const {
    if (index.data(ConversationModel::DayRowRole).toBool())
        return {};
    const Bubble b = layOut(option, index);
    const QPointF local = pos - b.textAt;
    for (int i = 0; i < b.text->lineCount(); ++i) {
        const QTextLine line = b.text->lineAt(i);
        if (local.y() < line.y() || local.y() >= line.y() + line.height())
            continue;
        if (local.x() < line.x() || local.x() > line.x() + line.naturalTextWidth())
            return {};
        const int at = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
        for (const TextLink& link : LinksIn(index.data(Qt::DisplayRole).toString()))
            if (at >= link.start && at < link.start + link.length)
                return link.url;
        return {};
    }
    return {};
}

void ConversationDelegate::paintDay(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    const QRect row = option.rect;
    const int textWidth = metrics.horizontalAdvance(text);
    const QRect box((row.width() - textWidth) / 2 + row.left(), row.top() + DAY_PAD, textWidth,
                    metrics.height());
    painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
    const int y = box.center().y();
    if (box.left() - 12 > row.left() + SIDE_MARGIN) {
        painter->drawLine(row.left() + SIDE_MARGIN, y, box.left() - 12, y);
        painter->drawLine(box.right() + 12, y, row.right() - SIDE_MARGIN, y);
    }
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(box, Qt::AlignCenter, text);
}

void ConversationDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(option.font);
    if (index.data(ConversationModel::DayRowRole).toBool()) {
        paintDay(painter, option, index);
        painter->restore();
        return;
    }
    const QPalette& palette = option.palette;
    if (option.state & QStyle::State_Selected) {
        QColor selected = palette.color(QPalette::Highlight);
        selected.setAlpha(60);
        painter->fillRect(option.rect, selected);
    }
    const Bubble b = layOut(option, index);
    const QString mark = index.data(ConversationModel::MarkRole).toString();
    // The user's own messages in the highlight colour; one that did not go
    // out (a draft, a failed one) in the plain colours, outlined.
    const bool strong = b.own && mark.isEmpty();
    const QColor fill =
        strong ? palette.color(QPalette::Highlight) : palette.color(QPalette::Button);
    const QColor ink =
        strong ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::ButtonText);
    QPen outline(palette.color(QPalette::Mid), 1);
    if (!mark.isEmpty())
        outline = QPen(palette.color(QPalette::Highlight), 1.5, Qt::DashLine);
    if (option.state & QStyle::State_HasFocus)
        outline = QPen(palette.color(QPalette::Text), 2);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(b.bubble).adjusted(0.5, 0.5, -0.5, -0.5), RADIUS, RADIUS);
    painter->fillPath(shape, fill);
    painter->setPen(outline);
    painter->drawPath(shape);
    if (!b.sender.isEmpty()) {
        painter->setFont(MetaFont(option.font, true));
        painter->setPen(palette.color(QPalette::Text));
        painter->drawText(b.sender, Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(ConversationModel::SenderRole).toString());
        painter->setFont(option.font);
    }

    const QString body = index.data(Qt::DisplayRole).toString();
    QList<QTextLayout::FormatRange> formats;
    for (const TextLink& link : LinksIn(body)) {
        QTextCharFormat format;
        format.setFontUnderline(true);
        format.setForeground(ReadableOn(palette.color(QPalette::Link), fill, ink));
        formats.append({link.start, link.length, format});
    }
    const QString keyword = index.data(ConversationModel::KeywordRole).toString();
    if (!keyword.isEmpty()) {
        // The bubble's two colours swapped, so a match shows on either side.
        QTextCharFormat found;
        found.setBackground(ink);
        found.setForeground(fill);
        for (qsizetype at = body.indexOf(keyword, 0, Qt::CaseInsensitive); at >= 0;
             at = body.indexOf(keyword, at + keyword.size(), Qt::CaseInsensitive))
            formats.append({int(at), int(keyword.size()), found});
    }
    paintAttachments(painter, option, index, b, fill, ink);
    painter->setPen(ink);
    b.text->draw(painter, b.textAt, formats);

    painter->setFont(MetaFont(option.font, !mark.isEmpty()));
    QColor metaInk = ink;
    metaInk.setAlphaF(0.75);
    painter->setPen(metaInk);
    painter->drawText(b.meta, Qt::AlignRight | Qt::AlignVCenter, MetaText(index));
    painter->restore();
}

} // namespace trv
