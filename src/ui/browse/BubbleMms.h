#pragma once

#include "store/MmsMessage.h"

#include <QString>
#include <vector>

namespace trv {

// What a conversation bubble shows of an MMS beyond its text: its
// attachments in their order (pictures drawn, the others as named chips)
// and, in a group conversation, who sent it.
struct BubbleMms {
    std::vector<MmsPart> attachments;
    QString sender; // the sender's address; empty for the user's own
};

} // namespace trv
