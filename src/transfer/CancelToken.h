#pragma once

#include <atomic>

namespace trv {

// A cancel request: raised by the thread that started an exchange, read by
// the exchange between chunks of a download and between slices of an
// upload. Each worker owns its own.
using CancelToken = std::atomic<bool>;

// A request nobody raises, for exchanges that run to their end.
inline const CancelToken& NeverCancelled() {
    static const CancelToken never{false};
    return never;
}

} // namespace trv
