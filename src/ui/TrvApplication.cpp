#include "ui/TrvApplication.h"

#include "app/AppConstants.h"
#include "app/Error.h"
#include "app/Translations.h"
#include "app/Version.h"
#include "ui/HandlerBoundary.h"

#include <QMessageBox>

namespace trv {
namespace {

// The box has no parent, so it can be shown before a window exists.
void ShowErrorBox(QObject*, const std::exception& error) {
    qCritical("Unexpected error: %s", error.what());
    QMessageBox::critical(nullptr, QString::fromLatin1(APP_TITLE), ErrorText(error));
}

// Exceptions that do not derive from std::exception still end the handler.
class UnknownError : public std::exception {
public:
    const char* what() const noexcept override { return "Unknown error"; }
};

} // namespace

TrvApplication::TrvApplication(int& argc, char** argv)
    : QApplication(argc, argv), defaultReport_(ShowErrorBox) {
    setApplicationName(QString::fromLatin1(APP_TITLE));
    setApplicationDisplayName(QString::fromLatin1(APP_TITLE));
    setApplicationVersion(QString::fromLatin1(APP_VERSION));
    InstallTranslations(*this);
    // Lets the desktop (Wayland especially) match the window to its menu entry and icon.
    setDesktopFileName(QString::fromLatin1(APP_ID));
}

TrvApplication* TrvApplication::instance() {
    // Null when there is no application object or it is of another class; RunGuarded() then
    // rethrows.
    return qobject_cast<TrvApplication*>(QCoreApplication::instance());
}

bool TrvApplication::notify(QObject* receiver, QEvent* event) {
    // The last resort: handlers connected without Guarded() end here.
    bool handled = false;
    // When the handler throws, handled is still false, so the event is returned as not handled.
    RunGuarded(receiver, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void RunGuarded(QObject* receiver, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        if (TrvApplication* app = TrvApplication::instance())
            app->handleException(receiver, error);
        else
            throw;
    } catch (...) {
        if (TrvApplication* app = TrvApplication::instance())
            app->handleException(receiver, UnknownError());
        else
            throw;
    }
}

void TrvApplication::handleException(QObject* receiver, const std::exception& error) {
    // Calling an empty std::function would itself throw, so both are tested first.
    if (handler_)
        handler_(receiver, error);
    else if (defaultReport_)
        defaultReport_(receiver, error);
}

} // namespace trv
