/*
 * Works out how one message looks, apart from any output format: its side, mark and small line
 * follow from its type, its date and the page's caption function.
 */
#include "output/ConversationBubble.h"

#include "output/ConversationOrder.h"
#include "output/OutputText.h"

namespace trv {

BubbleLook LookOf(const ConversationPage& page, const MessageRow& message) {
    BubbleLook look;
    look.own = SideOf(message.typeTag) == ConversationSide::Own;
    const ConversationMark mark = MarkOf(message.typeTag);
    look.failed = mark == ConversationMark::NotSent;
    look.mark = MarkText(mark);
    look.meta = TimeOf(message.dateStr);
    // The caption function may be unset, and calling an empty one would throw; the time then
    // stands alone.
    if (!look.own && page.caption)
        look.meta = page.caption(message.address) + QStringLiteral(" · ") + look.meta;
    return look;
}

QString DayOf(const MessageRow& message) {
    return DayOf(message.dateStr);
}

QString DayCaption(const QString& day) {
    return day.isEmpty() ? OutputText::tr("No date") : day;
}

} // namespace trv
