#pragma once

#include "app/Error.h"

namespace trv {

// Raised by the store layer with a message fit to show the user.
class StoreError : public Error {
public:
    using Error::Error;
};

} // namespace trv
