#pragma once

#include <QString>

namespace trv {

// How long one GET may take before it counts as failed.
inline constexpr int HTTP_GET_TIMEOUT_MS = 15000;

// The body of one HTTP GET of address as text (UTF-8); empty on any failure:
// no network, unknown name, refused connection, a status outside 2xx, a
// redirect (none is followed), a time-out. Nothing is reported. Runs its own
// event loop, so it may be called from any thread; it gives up early when
// the calling QThread is asked to stop.
QString HttpGetText(const QString& address, int timeoutMs = HTTP_GET_TIMEOUT_MS);

} // namespace trv
