#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace trv {

// How the connection commands tell the user something: a plain message box
// with one OK button by default; tests and the window may route it elsewhere.
using LinkMessenger = std::function<void(QWidget* parent, const QString& text)>;

void ShowPlainMessage(QWidget* parent, const QString& text);

} // namespace trv
