#pragma once

#include <QString>
#include <QtGlobal>

namespace trv {

// The longest single line or value any reader takes from a file or from the
// phone: a message body, an attribute, a line of NDJSON or of a contacts
// card. No real message comes near it (the phone splits long texts into
// parts of a few hundred characters, and an MMS text part is a few KB),
// while a file made to hold one endless value would otherwise be read into
// memory whole. Readers notice a value passing it as it streams in, so
// memory stays bounded by the limit, and refuse the file naming it.
inline constexpr qint64 MAX_VALUE_BYTES = qint64(64) << 20;

// The limit as the user reads it ("64 MB").
QString ValueLimitText();

} // namespace trv
