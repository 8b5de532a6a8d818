#pragma once

#include <QString>
#include <stdexcept>

namespace trv {

// Raised by the transfer engine (message document, companion exchanges) with
// a message that names what failed and where.
class TransferError : public std::runtime_error {
public:
    explicit TransferError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace trv
