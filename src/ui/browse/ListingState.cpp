#include "ui/browse/ListingState.h"

#include "ui/browse/ListedText.h"
#include "ui/browse/TreeNodes.h"

#include <QCoreApplication>

namespace trv {
namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(trv::MessageBrowser)
};

} // namespace

void ListingState::chooseNode(const TreeNodeData* node, const QString& caption) {
    search(node, caption, {});
}

void ListingState::search(const TreeNodeData* node, const QString& caption,
                          const QString& keyword) {
    set_ = true;
    node_ = node ? std::optional<TreeNodeData>(*node) : std::nullopt;
    caption_ = caption;
    keyword_ = keyword;
}

void ListingState::setDays(const DateSpan& span, const QString& words) {
    days_ = span;
    daysWords_ = words;
}

MessageScope ListingState::scope() const {
    return ScopeOf(node_ ? &*node_ : nullptr, keyword_).within(days_);
}

QString ListingState::where() const {
    const QString place = SearchPlaceText(node_ ? &*node_ : nullptr, caption_);
    return daysWords_.isEmpty() ? place : Words::tr("%1 %2").arg(place, daysWords_);
}

QString ListingState::statusText(int found) const {
    return FoundText(found, keyword_, where());
}

QString ListingState::afterChange(const QString& outcome, int found) const {
    return Words::tr("%1 %2").arg(outcome, statusText(found));
}

QString ListingState::searchingText() const {
    return Words::tr("Searching %1\u2026").arg(where());
}

QString ListingState::description() const {
    return ListedText(node_ ? &*node_ : nullptr, caption_, daysWords_, keyword_);
}

} // namespace trv
