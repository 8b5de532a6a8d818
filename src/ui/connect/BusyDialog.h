#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>

namespace Ui {
class BusyDialog;
}

namespace trv {

// A modal busy indicator over a window while blocking work runs on a thread
// of its own, so the window keeps painting but takes no commands meanwhile.
// It closes when the work ends. Given a cancel flag, its Cancel button (and
// Escape) raises the flag, for the work to stop soon; without one the user
// cannot dismiss it.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    // Runs work and returns when it has ended; an exception thrown by work
    // is raised again here, on the caller's thread. Whatever work touches
    // must not be used by anyone else until it ends. cancel, when given,
    // must outlive the call.
    static void Run(QWidget* parent, const QString& text, const std::function<void()>& work,
                    std::atomic<bool>* cancel = nullptr);

    ~BusyDialog() override;

protected:
    void reject() override;

private:
    BusyDialog(QWidget* parent, const QString& text, std::atomic<bool>* cancel);
    void finish();
    void cancel();

    std::unique_ptr<Ui::BusyDialog> ui_;
    std::atomic<bool>* cancel_;
    bool finished_ = false;
};

} // namespace trv
