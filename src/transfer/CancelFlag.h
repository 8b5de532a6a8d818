#pragma once

#include <atomic>

namespace trv {

// The one process-wide cancel request shared by every load and sync. The
// window's thread raises and clears it; the exchanges only read it, between
// chunks of a download and between slices of an upload.
extern std::atomic<bool> CancelFlag;

} // namespace trv
