#include "ui/CommandState.h"

#include <QAction>
#include <QWidget>

namespace trv {

CommandState::CommandState(QObject* parent) : QObject(parent) {}

void CommandState::add(QAction* action, Rule rule) {
    actions_.push_back({action, rule});
    update();
}

void CommandState::add(QWidget* widget, Rule rule) {
    widgets_.push_back({widget, rule});
    update();
}

void CommandState::setBusy(bool busy) {
    busy_ = busy;
    update();
    Q_EMIT changed();
}

void CommandState::setStoreReadOnly(bool readOnly) {
    storeReadOnly_ = readOnly;
    update();
    Q_EMIT changed();
}

void CommandState::update() {
    const QString why =
        storeReadOnly_ ? tr("The store is read-only: you may not change it.") : QString();
    const auto follow = [&](auto* item, Rule rule) {
        if (!item)
            return;
        if (rule == Rule::NotWhileBusy) {
            item->setEnabled(!busy_);
            return;
        }
        item->setEnabled(canWrite());
        item->setToolTip(why); // empty: the action's own text
    };
    for (const auto& entry : actions_)
        follow(entry.item.data(), entry.rule);
    for (const auto& entry : widgets_)
        follow(entry.item.data(), entry.rule);
}

} // namespace trv
