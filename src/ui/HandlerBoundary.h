#pragma once

#include <QObject>
#include <functional>

namespace trv {

// Runs one of the window's handlers so that an exception it raises ends
// here: the application's handler logs it and tells the user. An exception
// must never unwind through Qt's event code, which is not built to pass it
// on and would leak or leave its own state half-changed.
void RunGuarded(QObject* receiver, const std::function<void()>& handler);

// A slot for connect() that runs object->handler(...) through RunGuarded.
template <typename Object, typename... Args>
auto Guarded(Object* object, void (Object::*handler)(Args...)) {
    return [object, handler](Args... args) {
        RunGuarded(object, [&] { (object->*handler)(std::forward<Args>(args)...); });
    };
}

} // namespace trv
