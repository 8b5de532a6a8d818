#pragma once

#include <QtGlobal>
#include <vector>

namespace trv {

// Which stored rows may hold a given message: a hash table from a message's
// 64-bit hash to RecIDs, 8 bytes a slot (32 bits of the hash beside a 32-bit
// RecID), so a million messages take 16 MB. The kept 32 bits of the hash
// also place the slot, so the table can grow without the messages. A hash only narrows the search:
// the caller compares each candidate row with the message itself, so a
// collision never skips a message.
class DuplicateIndex {
public:
    void add(quint64 hash, qint64 recId);

    // Calls isSame(recId) for each row filed under the hash until one answers
    // true; true when one did.
    template <typename IsSame> bool find(quint64 hash, IsSame&& isSame) const {
        if (slots_.empty())
            return false;
        const quint64 tag = hash >> 32;
        for (size_t i = size_t(tag) & mask_;; i = (i + 1) & mask_) {
            const quint64 slot = slots_[i];
            if (slot == 0)
                return false;
            if ((slot >> 32) == tag && isSame(qint64(slot & 0xFFFFFFFFu)))
                return true;
        }
    }

    size_t size() const { return count_; }

private:
    void grow();
    void place(quint64 slot);

    std::vector<quint64> slots_; // (hash >> 32) << 32 | RecID; 0 is empty
    size_t mask_ = 0;
    size_t count_ = 0;
};

} // namespace trv
