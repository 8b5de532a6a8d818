#pragma once

#include "app/Error.h"

namespace trv {

// Raised when a command cannot be started; the message is the system's own
// text for the reason (for example "No such file or directory").
class AdbError : public Error {
public:
    explicit AdbError(const QString& message, int systemCode = 0)
        : Error(message), systemCode_(systemCode) {}
    // The system's error number (ENOENT when the program is not there); 0
    // when there is none.
    int systemCode() const { return systemCode_; }

private:
    int systemCode_;
};

} // namespace trv
