#pragma once

#include "app/Error.h"

namespace trv {

// Raised when a backup file cannot be imported as a whole (not one of the
// formats, cut short, not well-formed) or the import was cancelled; the
// message names the file's fault. Nothing of such an import is kept.
class ImportError : public Error {
public:
    using Error::Error;
};

} // namespace trv
