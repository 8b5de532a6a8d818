#include "import/DuplicateIndex.h"

namespace trv {
namespace {
constexpr size_t FIRST_SLOTS = 1024;
} // namespace

void DuplicateIndex::add(quint64 hash, qint64 recId) {
    // RecIDs start at 1 and stay far below 2^32 in any real store; one that
    // does not fit is simply not filed (its duplicates are then imported).
    if (recId <= 0 || recId > qint64(0xFFFFFFFFu))
        return;
    if ((count_ + 1) * 10 > slots_.size() * 7)
        grow();
    place((hash >> 32) << 32 | quint64(recId));
    ++count_;
}

void DuplicateIndex::place(quint64 slot) {
    size_t i = size_t(slot >> 32) & mask_;
    while (slots_[i] != 0)
        i = (i + 1) & mask_;
    slots_[i] = slot;
}

void DuplicateIndex::grow() {
    std::vector<quint64> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? FIRST_SLOTS : old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    for (quint64 slot : old) {
        if (slot != 0)
            place(slot);
    }
}

} // namespace trv
