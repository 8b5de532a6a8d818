#pragma once

#include "app/Error.h"

namespace trv {

// Raised while a message document is read or written, with a message that
// names what failed and where (a line and column, a field, a record).
class DocumentError : public Error {
public:
    using Error::Error;
};

} // namespace trv
