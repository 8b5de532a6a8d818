#pragma once

#include "app/Error.h"

namespace trv {

// Raised by the transfer engine (message document, companion exchanges) with
// a message that names what failed and where.
class TransferError : public Error {
public:
    using Error::Error;
};

} // namespace trv
