#pragma once

#include <QString>
#include <stdexcept>

namespace trv {

// Raised by the exports and the report with a message fit to show the user.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace trv
