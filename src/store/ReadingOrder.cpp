#include "store/ReadingOrder.h"

#include <algorithm>

namespace trv {

bool ReadsBefore(const MessageRow& a, const MessageRow& b) {
    const bool aDated = !a.dateStr.isEmpty();
    const bool bDated = !b.dateStr.isEmpty();
    if (aDated != bDated)
        return aDated;
    if (a.dateStr != b.dateStr)
        return a.dateStr < b.dateStr;
    return a.recId < b.recId;
}

void SortConversation(std::vector<MessageRow>& messages) {
    std::sort(messages.begin(), messages.end(), ReadsBefore);
}

} // namespace trv
