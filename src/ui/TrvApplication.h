#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace trv {

// The application object. Every event handler runs through notify(); an
// exception that escapes one goes to the installed handler (the main
// window's SysErr, which logs it and shows it in a warning box) or, before
// one is installed, to the default report: logged, and an error box with
// the exception's text.
class TrvApplication : public QApplication {
    Q_OBJECT
public:
    using Handler = std::function<void(QObject* receiver, const std::exception& error)>;

    TrvApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void setExceptionHandler(Handler handler) { handler_ = std::move(handler); }
    bool hasExceptionHandler() const { return bool(handler_); }
    // How an exception is told before a handler is installed (tests replace it).
    void setDefaultReport(Handler report) { defaultReport_ = std::move(report); }

    // Hands an exception to the handler, or to the default report.
    void handleException(QObject* receiver, const std::exception& error);

    static TrvApplication* instance();

private:
    Handler handler_;
    Handler defaultReport_;
};

} // namespace trv
