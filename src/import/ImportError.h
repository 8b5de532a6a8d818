#pragma once

#include <QString>
#include <stdexcept>

namespace trv {

// Raised when a backup file cannot be imported as a whole (not one of the
// formats, cut short, not well-formed) or the import was cancelled; the
// message names the file's fault. Nothing of such an import is kept.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace trv
