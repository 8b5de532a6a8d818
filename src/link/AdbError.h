#pragma once

#include <QString>
#include <stdexcept>

namespace trv {

// Raised when a command cannot be started; the message is the system's own
// text for the reason (for example "No such file or directory").
class AdbError : public std::runtime_error {
public:
    explicit AdbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace trv
