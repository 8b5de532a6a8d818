#include "ui/CommandOutcome.h"

#include "app/AppConstants.h"
#include "ui/StatusNotice.h"
#include "ui/UiPrompts.h"

#include <QMainWindow>
#include <QStatusBar>

namespace trv {

CommandOutcome::CommandOutcome(QMainWindow& window, UiPrompts& prompts)
    : window_(window), prompts_(prompts), notice_(new StatusNotice(window.statusBar())) {
    // A label rather than the bar's own message, which is cut off at the
    // bar's end with no way to read the rest.
    window.statusBar()->addWidget(notice_, 1);
}

void CommandOutcome::say(const QString& text) const {
    notice_->setNotice(text);
}

void CommandOutcome::tell(const QString& text) const {
    prompts_.inform(&window_, QString::fromLatin1(APP_TITLE), text);
}

void CommandOutcome::warn(const QString& text) const {
    prompts_.warn(&window_, QString::fromLatin1(APP_TITLE), text);
}

void CommandOutcome::fail(const QString& said, const QString& why) const {
    say(said);
    warn(why);
}

QString CommandOutcome::statusText() const {
    return notice_->notice();
}

} // namespace trv
