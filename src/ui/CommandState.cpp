#include "ui/CommandState.h"

#include <QAction>
#include <QWidget>

namespace trv {

CommandState::Verdict CommandState::judge(Rule rule, Needs needs, const Facts& facts) {
    if (rule != Rule::Always && facts.busy)
        return {false, tr("A transfer is running: wait until it ends.")};
    if (rule == Rule::WritesStore && facts.storeReadOnly)
        return {false, tr("The store is read-only: you may not change it.")};
    if (needs.testFlag(Need::Phone) && !facts.phone)
        return {false, tr("No phone connected: connect one by USB or Wi-Fi first.")};
    if (needs.testFlag(Need::StoredMessages) && !facts.storedMessages)
        return {false, tr("No messages are kept here yet.")};
    if (needs.testFlag(Need::ListedMessages) && !facts.listedMessages)
        return {false, tr("No messages in this list.")};
    if (needs.testFlag(Need::LoadToUndo) && !facts.loadToUndo)
        return {false, tr("No load to undo.")};
    return {};
}

CommandState::CommandState(QObject* parent) : QObject(parent) {}

void CommandState::add(QAction* action, Rule rule, Needs needs) {
    actions_.push_back({action, rule, needs});
    update();
}

void CommandState::add(QWidget* widget, Rule rule, Needs needs) {
    widgets_.push_back({widget, rule, needs});
    update();
}

void CommandState::setBusy(bool busy) {
    set(&Facts::busy, busy);
}

void CommandState::setStoreReadOnly(bool readOnly) {
    set(&Facts::storeReadOnly, readOnly);
}

void CommandState::setListedMessages(bool any) {
    set(&Facts::listedMessages, any);
}

void CommandState::setStoredMessages(bool any) {
    set(&Facts::storedMessages, any);
}

void CommandState::setPhone(bool connected) {
    set(&Facts::phone, connected);
}

void CommandState::setLoadToUndo(bool kept) {
    set(&Facts::loadToUndo, kept);
}

void CommandState::set(bool Facts::*fact, bool value) {
    if (facts_.*fact == value)
        return;
    facts_.*fact = value;
    update();
    Q_EMIT changed();
}

void CommandState::update() {
    const auto follow = [this](auto* item, Rule rule, Needs needs) {
        if (!item)
            return;
        const Verdict verdict = judge(rule, needs, facts_);
        item->setEnabled(verdict.enabled);
        item->setToolTip(verdict.why); // empty: the action's own text
    };
    for (const auto& entry : actions_)
        follow(entry.item.data(), entry.rule, entry.needs);
    for (const auto& entry : widgets_)
        follow(entry.item.data(), entry.rule, entry.needs);
}

} // namespace trv
