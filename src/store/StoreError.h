#pragma once

#include <QString>
#include <stdexcept>

namespace trv {

// Raised by the store layer with a message fit to show the user.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace trv
