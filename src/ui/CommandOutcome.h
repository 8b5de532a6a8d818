#pragma once

#include <QString>

class QMainWindow;

namespace trv {

class StatusNotice;
struct UiPrompts;

// How every command of the window tells its outcome: a line in the status
// bar (its notice, see StatusNotice), and a box for what the user must not
// miss. A failed command says what
// did not happen in the status bar and why in a warning box.
class CommandOutcome {
public:
    // Both must outlive this object.
    CommandOutcome(QMainWindow& window, UiPrompts& prompts);

    void say(const QString& text) const;
    void tell(const QString& text) const;
    void warn(const QString& text) const;
    // said in the status bar, why in a warning box.
    void fail(const QString& said, const QString& why) const;
    // The whole of the last line said, however much of it the bar shows.
    QString statusText() const;
    StatusNotice& notice() const { return *notice_; }

private:
    QMainWindow& window_;
    UiPrompts& prompts_;
    StatusNotice* notice_; // the status bar's
};

} // namespace trv
