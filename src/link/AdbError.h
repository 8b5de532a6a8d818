#pragma once

#include "app/Error.h"

namespace trv {

// Raised when a command cannot be started; the message is the system's own
// text for the reason (for example "No such file or directory").
class AdbError : public Error {
public:
    using Error::Error;
};

} // namespace trv
