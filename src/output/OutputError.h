#pragma once

#include "app/Error.h"

namespace trv {

// Raised by the exports and the report with a message fit to show the user.
class OutputError : public Error {
public:
    using Error::Error;
};

} // namespace trv
