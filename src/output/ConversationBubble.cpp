#include "output/ConversationBubble.h"

#include "output/OutputText.h"

namespace trv {
namespace {

// Received messages; every other type is the user's own.
constexpr qint32 RECEIVED = 1;
constexpr qint32 DRAFT = 3;
constexpr qint32 FAILED = 5;

} // namespace

BubbleLook LookOf(const ConversationPage& page, const MessageRow& message) {
    BubbleLook look;
    const qint32 type = message.typeTag.value_or(RECEIVED);
    look.own = type != RECEIVED;
    if (type == FAILED) {
        look.failed = true;
        look.mark = OutputText::tr("Not sent");
    } else if (type == DRAFT) {
        look.mark = OutputText::tr("Draft");
    }
    // The store keeps "yyyy-MM-dd hh:mm:ss", as the list shows it.
    look.meta = message.dateStr.mid(11, 5);
    if (!look.own && page.caption)
        look.meta = page.caption(message.address) + QStringLiteral(" · ") + look.meta;
    return look;
}

QString DayOf(const MessageRow& message) {
    return message.dateStr.left(10);
}

QString DayCaption(const QString& day) {
    return day.isEmpty() ? OutputText::tr("No date") : day;
}

} // namespace trv
