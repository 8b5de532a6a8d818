#include "output/ConversationPdf.h"

#include "app/AppConstants.h"
#include "output/AttachmentLook.h"
#include "output/ConversationBubble.h"
#include "output/LineSeparators.h"
#include "output/OutputError.h"
#include "output/OutputText.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace trv {
namespace {

constexpr int DOTS_PER_INCH = 300;
constexpr double MARGIN_MM = 15;

// Paper is white whatever the screen's theme: the HTML page's light colours.
const QColor RECEIVED_FILL(0xe5, 0xe5, 0xea);
const QColor OWN_FILL(0x0a, 0x84, 0xff);
const QColor FAILED_FILL(0xff, 0xd7, 0xd5);
const QColor FAILED_EDGE(0xd7, 0x00, 0x15);
const QColor DARK_TEXT(0x1c, 0x1c, 0x1e);
const QColor DAY_TEXT(0x6e, 0x6e, 0x73);

// Lengths are given in points and painted in the writer's dots.
double Dots(double points) {
    return points * DOTS_PER_INCH / 72.0;
}

// A text laid out in lines of at most width; the lines keep their places
// relative to the layout's top left.
std::unique_ptr<QTextLayout> LaidOut(const QString& text, const QFont& font, double width,
                                     Qt::Alignment alignment,
                                     const QList<QTextLayout::FormatRange>& formats = {}) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

double NaturalWidth(const QTextLayout& layout) {
    double width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    return width;
}

// Paints pages top to bottom, starting a page where the next piece does
// not fit.
class PagePainter {
public:
    explicit PagePainter(QPdfWriter& writer) : writer_(writer) {
        if (!painter_.begin(&writer))
            throw OutputError(OutputText::tr("Cannot paint the conversation."));
        painter_.setRenderHint(QPainter::Antialiasing);
        const QRect area = writer.pageLayout().paintRectPixels(DOTS_PER_INCH);
        width_ = area.width();
        height_ = area.height();
    }

    QPainter& painter() { return painter_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double y() const { return y_; }
    double room() const { return height_ - y_; }
    bool atTop() const { return y_ == 0; }
    void advance(double by) { y_ += by; }

    void newPage() {
        if (!writer_.newPage())
            throw OutputError(OutputText::tr("Cannot start a new page of the conversation."));
        y_ = 0;
    }
    // Starts a page unless height fits on this one (or the page is empty).
    void makeRoom(double height) {
        if (height > room() && !atTop())
            newPage();
    }

private:
    QPdfWriter& writer_;
    QPainter painter_;
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
};

struct Fonts {
    QFont title, body, meta, day;
};

Fonts FontsFor(QPdfWriter& writer) {
    Fonts fonts;
    // A body's emoji come from the emoji font: the text font has none, and a
    // family or flag sequence would otherwise print as nothing. The generic
    // name is resolved first, since a list of families takes its names
    // literally.
    QFont base;
    base.setFamilies({QFontInfo(QFont(QStringLiteral("sans-serif"))).family(),
                      QStringLiteral("Noto Color Emoji"), QStringLiteral("emoji")});
    fonts.body = QFont(base, &writer);
    fonts.body.setPointSizeF(10);
    fonts.title = fonts.body;
    fonts.title.setPointSizeF(14);
    fonts.title.setBold(true);
    fonts.meta = fonts.body;
    fonts.meta.setPointSizeF(7.5);
    fonts.day = fonts.body;
    fonts.day.setPointSizeF(8);
    return fonts;
}

// A PDF keeps a font's outlines but not a colour font's pictures (an emoji
// font has no outlines), so runs of such a font are painted as an image of
// the same size, at the page's resolution; other runs stay text.
bool IsPictureFont(const QRawFont& font) {
    return !font.fontTable("CBDT").isEmpty() || !font.fontTable("sbix").isEmpty();
}

void DrawLine(QPainter& painter, const QTextLine& line, const QPointF& at) {
    for (const QGlyphRun& run : line.glyphRuns()) {
        if (!IsPictureFont(run.rawFont())) {
            painter.drawGlyphRun(at, run);
            continue;
        }
        const QRect box = run.boundingRect().translated(at).toAlignedRect();
        if (box.isEmpty())
            continue;
        QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::SmoothPixmapTransform);
        onPicture.drawGlyphRun(at - QPointF(box.topLeft()), run);
        onPicture.end();
        painter.drawImage(box.topLeft(), picture);
    }
}

// Paints a text's lines where the page has room, as the layout aligned them.
// A layout draws in its own font; the painter gives the colour.
void PaintLines(PagePainter& pages, const QTextLayout& layout, const QColor& colour) {
    pages.painter().setPen(colour);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        pages.makeRoom(line.height());
        DrawLine(pages.painter(), line, QPointF(0, pages.y() - line.y()));
        pages.advance(line.height());
    }
}

// A picture of a bubble: its bytes, held until it is painted, and the size
// it is painted at. It is decoded once, at that size, when painted, so a
// conversation's pictures are never all decoded at once.
struct BubblePicture {
    QByteArray bytes;
    QSize size;
};

// The part's picture fitted into the box (its aspect kept, never enlarged);
// none when the bytes are not a picture this build can read.
std::optional<BubblePicture> PictureOf(const ConversationPage& page, const MmsPart& part,
                                       const QSizeF& box) {
    if (!mayBePicture(part) || !page.copyPart)
        return std::nullopt;
    BubblePicture picture;
    {
        QBuffer buffer(&picture.bytes);
        buffer.open(QIODevice::WriteOnly);
        page.copyPart(part.partId, buffer);
    }
    if (pictureMimeType(picture.bytes).isEmpty())
        return std::nullopt;
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    if (!natural.isValid())
        return std::nullopt;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        natural.transpose();
    picture.size = natural.scaled(box.toSize().boundedTo(natural), Qt::KeepAspectRatio);
    if (picture.size.isEmpty())
        picture.size = QSize(1, 1);
    return picture;
}

// Decodes the picture at its painted size and paints it at topLeft; a
// picture that does not decode after all leaves a framed gap.
void PaintPicture(QPainter& painter, const BubblePicture& picture, const QPointF& topLeft) {
    QByteArray bytes = picture.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize decoded = picture.size;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        decoded.transpose();
    reader.setScaledSize(decoded);
    const QImage image = reader.read();
    const QRectF target(topLeft, QSizeF(picture.size));
    if (image.isNull()) {
        painter.save();
        painter.setPen(QPen(DAY_TEXT, Dots(0.5)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target);
        painter.restore();
        return;
    }
    painter.drawImage(target, image);
}

// A piece of a bubble, stacked top to bottom: a line of text or a picture.
struct BubblePiece {
    double height = 0;
    std::optional<QTextLine> line;
    const BubblePicture* picture = nullptr;
};

// One bubble: its pictures and attachment chips, its body's lines and its
// meta line, in a rounded box, on as many pages as it needs; each page's
// part gets a box of its own.
void PaintBubble(PagePainter& pages, const Fonts& fonts, const ConversationPage& page,
                 const MessageRow& message, const BubbleLook& look) {
    const double padding = Dots(6);
    const double gap = Dots(3);
    const double innerMax = pages.width() * 0.75 - 2 * padding;
    const Qt::Alignment alignment = Qt::AlignLeading;
    QString meta = look.meta;
    QList<QTextLayout::FormatRange> metaFormats;
    if (!look.mark.isEmpty()) {
        meta = look.mark + QLatin1Char(' ') + meta;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        metaFormats.append({0, int(look.mark.size()), bold});
    }
    // A picture fits the widest bubble and an empty page, with its gap.
    const QSizeF pictureBox(innerMax, pages.height() - 2 * padding - gap);
    std::vector<BubblePicture> pictures;
    std::vector<QString> chips; // one for each attachment, empty for a picture
    if (page.attachments)
        for (const MmsPart& part : page.attachments(message.recId)) {
            if (auto picture = PictureOf(page, part, pictureBox)) {
                pictures.push_back(std::move(*picture));
                chips.emplace_back();
            } else {
                chips.push_back(attachmentChipText(part));
            }
        }

    // Measured at the widest a bubble may be, then laid out at its own width
    // so right-to-left lines sit against the bubble's right edge.
    const QString text = WithLineSeparators(message.body);
    double natural =
        std::max(NaturalWidth(*LaidOut(text, fonts.body, innerMax, alignment)),
                 NaturalWidth(*LaidOut(meta, fonts.meta, innerMax, alignment, metaFormats)));
    for (const BubblePicture& picture : pictures)
        natural = std::max(natural, double(picture.size.width()));
    for (const QString& chip : chips)
        if (!chip.isEmpty())
            natural =
                std::max(natural, NaturalWidth(*LaidOut(chip, fonts.body, innerMax, alignment)));
    const double inner = std::min(innerMax, natural + 1);

    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<BubblePiece> pieces;
    const auto addLines = [&](std::unique_ptr<QTextLayout> layout) {
        for (int i = 0; i < layout->lineCount(); ++i)
            pieces.push_back({layout->lineAt(i).height(), layout->lineAt(i), nullptr});
        layouts.push_back(std::move(layout));
    };
    size_t nextPicture = 0;
    for (const QString& chip : chips) {
        if (chip.isEmpty()) {
            const BubblePicture& picture = pictures[nextPicture++];
            pieces.push_back({picture.size.height() + gap, std::nullopt, &picture});
        } else {
            addLines(LaidOut(chip, fonts.body, inner, alignment));
        }
    }
    addLines(LaidOut(text, fonts.body, inner, alignment));
    addLines(LaidOut(meta, fonts.meta, inner, alignment, metaFormats));

    const double bubbleWidth = inner + 2 * padding;
    const double left = look.own ? pages.width() - bubbleWidth : 0;
    const QColor fill = look.failed ? FAILED_FILL : look.own ? OWN_FILL : RECEIVED_FILL;
    const QColor ink = look.own && !look.failed ? QColor(Qt::white) : DARK_TEXT;

    QPainter& painter = pages.painter();
    size_t next = 0;
    while (next < pieces.size()) {
        pages.makeRoom(pieces[next].height + 2 * padding);
        // As many pieces as this page holds, at least one.
        size_t end = next;
        double height = 0;
        while (end < pieces.size() &&
               (end == next || height + pieces[end].height + 2 * padding <= pages.room())) {
            height += pieces[end].height;
            ++end;
        }
        const QRectF box(left, pages.y(), bubbleWidth, height + 2 * padding);
        painter.setPen(look.failed ? QPen(FAILED_EDGE, Dots(0.75)) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, Dots(8), Dots(8));
        painter.setPen(ink);
        double y = box.top() + padding;
        for (size_t i = next; i < end; ++i) {
            if (pieces[i].line)
                DrawLine(painter, *pieces[i].line,
                         QPointF(left + padding, y - pieces[i].line->y()));
            else
                PaintPicture(painter, *pieces[i].picture, QPointF(left + padding, y));
            y += pieces[i].height;
        }
        pages.advance(box.height());
        next = end;
    }
    pages.advance(Dots(4));
}

} // namespace

void WriteConversationPdf(const ConversationPage& page, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setResolution(DOTS_PER_INCH);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM),
                                     QPageLayout::Millimeter));
    const QString title = OutputText::tr("Conversation with %1").arg(page.person);
    writer.setCreator(QLatin1String(APP_TITLE));
    writer.setTitle(title);
    const Fonts fonts = FontsFor(writer);
    PagePainter pages(writer);

    PaintLines(pages, *LaidOut(title, fonts.title, pages.width(), Qt::AlignLeading), DARK_TEXT);
    pages.advance(Dots(8));

    QString day;
    bool first = true;
    for (const MessageRow& message : page.messages) {
        if (const QString messageDay = DayOf(message); first || messageDay != day) {
            first = false;
            day = messageDay;
            const auto line = LaidOut(DayCaption(day), fonts.day, pages.width(), Qt::AlignHCenter);
            // A day line never ends a page: it stays with its first bubble.
            pages.makeRoom(line->lineAt(0).height() + Dots(40));
            pages.advance(Dots(6));
            PaintLines(pages, *line, DAY_TEXT);
            pages.advance(Dots(4));
        }
        PaintBubble(pages, fonts, page, message, LookOf(page, message));
    }
}

} // namespace trv
