#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace trv {

// The text of any exception, for the user: what() is read as UTF-8, the
// encoding every trv::Error stores its message in.
inline QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// The one base of the program's exceptions. The message is fit to show the
// user; what() holds it as UTF-8, so any script survives the round trip.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
    QString message() const { return ErrorText(*this); }
};

} // namespace trv
