#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace trv {

// How the connection commands tell the user something: a plain message box
// with one OK button by default; tests and the window may route it elsewhere.
using LinkMessenger = std::function<void(QWidget* parent, const QString& text)>;

void ShowPlainMessage(QWidget* parent, const QString& text);

// How they ask the user a yes-or-no question: a message box with Yes and No
// (No the default) unless routed elsewhere; true for yes.
using LinkQuestion = std::function<bool(QWidget* parent, const QString& text)>;

bool AskYesNo(QWidget* parent, const QString& text);

} // namespace trv
