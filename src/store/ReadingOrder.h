#pragma once

#include "store/MessageRow.h"

#include <vector>

namespace trv {

// The order a conversation reads in, for the store's conversation cursor and
// every page made of it: dated messages by their date, the undated after them
// all; equal dates in RecID order (the order they were stored).
bool ReadsBefore(const MessageRow& a, const MessageRow& b);
void SortConversation(std::vector<MessageRow>& messages);

} // namespace trv
