#pragma once

#include <QString>
#include <optional>

namespace trv {

// The LIKE pattern that finds, through the full-text index, every message a
// keyword search finds (and more, which the search's own LIKE then drops),
// or nothing when the index cannot help and the search reads every message.
//
// The search folds each letter like all its other cases; the index folds
// the cases the engine's tables know. A character whose cases the index
// does not all fold alike becomes _ in the index's pattern. The index needs
// a run of three characters with no % or _ to look up.
std::optional<QString> IndexPattern(const QString& keyword);

} // namespace trv
