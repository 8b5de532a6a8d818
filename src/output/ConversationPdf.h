#pragma once

#include "output/ConversationHtml.h"

class QIODevice;

namespace trv {

// One conversation as a PDF on A4 pages, in the bubble layout of the HTML
// page: the title, a line for each new day, the other person's messages on
// the left and the user's on the right, each with its mark and time. A
// bubble taller than what is left of a page goes on over the next ones, so
// no text is cut. Right-to-left text is laid out right to left. Raises
// OutputError when the PDF cannot be painted.
void WriteConversationPdf(const ConversationPage& page, QIODevice& device);

} // namespace trv
