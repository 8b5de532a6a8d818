#include "ui/CommandOutcome.h"

#include "app/AppConstants.h"
#include "ui/UiPrompts.h"

#include <QMainWindow>
#include <QStatusBar>

namespace trv {

CommandOutcome::CommandOutcome(QMainWindow& window, UiPrompts& prompts)
    : window_(window), prompts_(prompts) {}

void CommandOutcome::say(const QString& text) const {
    window_.statusBar()->showMessage(text);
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
    return window_.statusBar()->currentMessage();
}

} // namespace trv
