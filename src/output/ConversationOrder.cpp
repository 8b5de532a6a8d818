#include "output/ConversationOrder.h"

#include "output/OutputText.h"

namespace trv {
namespace {

constexpr qint32 RECEIVED = 1;
constexpr qint32 DRAFT = 3;
constexpr qint32 FAILED = 5;

} // namespace

ConversationSide SideOf(std::optional<qint32> typeTag) {
    return typeTag.value_or(RECEIVED) == RECEIVED ? ConversationSide::Theirs
                                                  : ConversationSide::Own;
}

// Types without a case of their own, such as 2 or 4, carry no mark though they sit on the user's
// side.
ConversationMark MarkOf(std::optional<qint32> typeTag) {
    switch (typeTag.value_or(RECEIVED)) {
    case DRAFT:
        return ConversationMark::Draft;
    case FAILED:
        return ConversationMark::NotSent;
    default:
        return ConversationMark::None;
    }
}

QString MarkText(ConversationMark mark) {
    switch (mark) {
    case ConversationMark::Draft:
        return OutputText::tr("Draft");
    case ConversationMark::NotSent:
        return OutputText::tr("Not sent");
    case ConversationMark::None:
        break;
    }
    return {};
}

} // namespace trv
