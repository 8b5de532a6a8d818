#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class BusyDialog;
}

namespace trv {

// A modal busy indicator over a window while blocking work runs on a thread
// of its own, so the window keeps painting but takes no commands meanwhile.
// The user cannot dismiss it; it closes when the work ends.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    // Runs work and returns when it has ended; an exception thrown by work
    // is raised again here, on the caller's thread. Whatever work touches
    // must not be used by anyone else until it ends.
    static void Run(QWidget* parent, const QString& text, const std::function<void()>& work);

    ~BusyDialog() override;

protected:
    void reject() override;

private:
    BusyDialog(QWidget* parent, const QString& text);
    void finish();

    std::unique_ptr<Ui::BusyDialog> ui_;
    bool finished_ = false;
};

} // namespace trv
