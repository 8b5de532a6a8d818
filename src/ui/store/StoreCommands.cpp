#include "ui/store/StoreCommands.h"

#include "app/AppConstants.h"
#include "app/Keyring.h"
#include "app/UFun.h"
#include "store/SearchIndexBuilder.h"
#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/StorePassword.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/UDataBaseFun.h"
#include "ui/CommandOutcome.h"
#include "ui/CommandState.h"
#include "ui/OutcomeText.h"
#include "ui/StatusNotice.h"
#include "ui/TMainFrm.h"
#include "ui/WindowSettings.h"
#include "ui/browse/MessageBrowser.h"
#include "ui/store/StorePasswordDialog.h"

#include <QLabel>
#include <QStatusBar>

namespace trv {
namespace {

// The file dialogs of Backup and Load From Backup remember this folder.
const QString BACKUPS = QStringLiteral("Backup");

} // namespace

StoreCommands::StoreCommands(TMainFrm& window) : window_(window) {
    Store& store = window.store();
    QStatusBar* bar = window.statusBar();
    auto* indexing = new QLabel(bar);
    bar->addPermanentWidget(indexing);
    connect(&store.searchIndexBuilder(), &SearchIndexBuilder::progress, indexing,
            [indexing](int percent) {
                indexing->setText(tr("Indexing messages\u2026 %1%").arg(percent));
            });
    connect(&store.searchIndexBuilder(), &SearchIndexBuilder::finished, indexing, &QLabel::clear);
    // The hint stands while the store is open: it leaves most of the bar
    // to what the commands tell, and shows whole in its tooltip when cut.
    passwordHint_ = new StatusNotice(bar);
    passwordHint_->setObjectName(QStringLiteral("PasswordHint"));
    passwordHint_->keepToShareOf(bar, 45);
    bar->addPermanentWidget(passwordHint_);
    connect(&store, &Store::opened, this, &StoreCommands::showPasswordHint);
    // A store the user cannot write is read as it is; the window says so at
    // once and offers no command that would write it.
    readOnlyLabel_ = new QLabel(tr("Read-only: this store cannot be changed"), bar);
    readOnlyLabel_->setObjectName(QStringLiteral("ReadOnlyLabel"));
    readOnlyLabel_->setVisible(false);
    bar->addPermanentWidget(readOnlyLabel_);
    connect(&store, &Store::opened, this, &StoreCommands::showReadOnly);
    CommandState& commands = window.commandState();
    commands.add(window.action("Backup1"), CommandState::Rule::NotWhileBusy,
                 CommandState::Need::StoredMessages);
    for (const char* name : {"LoadFromBackup1", "StorePassword1"})
        commands.add(window.action(name), CommandState::Rule::WritesStore);
    commands.add(window.action("UndoLoad1"), CommandState::Rule::WritesStore,
                 CommandState::Need::LoadToUndo);
}

// Opened as the working store: one made by an earlier build gets what it
// lacks (indexes) when writable.
void StoreCommands::openStoreAtStart() {
    Store& store = window_.store();
    qint64 kept = 0;
    try {
        // The keyring's password, the built-in one, then the user is asked.
        const UnlockedPassword unlocked = OpenStoreUnlocked(
            store, window_.paths().dbFilePath, window_.Prompts().keyring.get(), passwordAsker());
        passwordTyped_ = unlocked.source == PasswordSource::Typed;
        if (store.isOpen())
            kept = MessageCount(store.connection());
    } catch (const StoreError& error) {
        window_.ShowGuidePage(true);
        window_.outcome().warn(
            tr("The saved messages could not be opened. %1").arg(error.message()));
        return;
    }
    if (kept == 0) {
        window_.ShowGuidePage(true);
        return;
    }
    window_.showKeptMessages();
    window_.outcome().say(tr("%1 kept on this computer.").arg(messagesText(kept)));
}

void StoreCommands::B1Click() {
    Store& store = window_.store();
    if (!store.isOpen())
        return;
    UiPrompts& prompts = window_.Prompts();
    const QString chosen =
        prompts.backupSaveName(&window_, BackupFilterText(), WindowSettings::LastFolder(BACKUPS));
    if (chosen.isEmpty())
        return;
    const QString target = ForceExtension(chosen, QLatin1String(BACKUP_EXT));
    try {
        // The working store: what the list shows, also after a restore.
        BackupStoreFile(window_.paths().dbFilePath, target, store.key());
    } catch (const StoreError& error) {
        window_.outcome().fail(tr("No backup was written."), error.message());
        return;
    }
    WindowSettings::SetLastFolder(BACKUPS, target);
    window_.outcome().say(
        tr("Backed up %1 to %2.")
            .arg(messagesText(MessageCount(store.connection())), shortPath(target)));
}

// A restore copies the backup into the working store; the backup itself is
// only read. The working store's messages are kept as a snapshot first.
void StoreCommands::L1Click() {
    UiPrompts& prompts = window_.Prompts();
    const QString chosen =
        prompts.backupOpenName(&window_, BackupFilterText(), WindowSettings::LastFolder(BACKUPS));
    if (chosen.isEmpty())
        return;
    // Backups are written and read in one place: both open where either was.
    WindowSettings::SetLastFolder(BACKUPS, chosen);
    const QString& working = window_.paths().dbFilePath;
    ReplaceQuestion replace;
    if (prompts.confirmReplace)
        replace = [this, &prompts](qint64 kept, qint64 incoming) {
            return prompts.confirmReplace(&window_, kept, incoming);
        };
    try {
        const RestoreOutcome outcome =
            RestoreBackup(window_.store(), chosen, working, StoreSnapshots::Beside(working),
                          passwordAsker(), replace);
        if (outcome.declined) {
            window_.showKeptMessages();
            window_.outcome().say(tr("Nothing was restored; the messages kept here stay."));
            return;
        }
        showReplacedStore(
            outcome,
            tr("Restored %1 from %2.").arg(messagesText(outcome.messages), shortPath(chosen)));
    } catch (const StoreError& error) {
        window_.outcome().fail(tr("Nothing was restored."), error.message());
    }
}

void StoreCommands::undoLastLoad() {
    const QString& working = window_.paths().dbFilePath;
    try {
        const RestoreOutcome outcome = UndoLastLoad(
            window_.store(), working, StoreSnapshots::Beside(working), passwordAsker());
        showReplacedStore(
            outcome,
            tr("Put back the %1 kept before the last load.").arg(messagesText(outcome.messages)));
    } catch (const StoreError& error) {
        window_.outcome().fail(tr("Nothing was undone."), error.message());
    }
}

// A new password for the working store, in one step; the keyring's entry
// follows the checkbox.
void StoreCommands::setStorePassword() {
    UiPrompts& prompts = window_.Prompts();
    StorePasswordDialog dialog(&window_);
    dialog.setRemember(prompts.keyring && !passwordTyped_);
    // Asked now, so the box is not offered when the keyring would not take it.
    const Keyring::Reply probe = prompts.keyring
                                     ? prompts.keyring->read(window_.paths().dbFilePath)
                                     : Keyring::Reply{Keyring::Status::Unavailable, {}, {}};
    if (probe.status == Keyring::Status::Unavailable)
        dialog.setKeyringUnavailable(probe.reason);
    if (prompts.runDialog(dialog) != QDialog::Accepted)
        return;
    PasswordChange change;
    try {
        change = ChangeWorkingStorePassword(
            window_.store(), window_.paths().dbFilePath, dialog.password(), prompts.keyring.get(),
            dialog.remember() ? RememberPassword::Yes : RememberPassword::No);
    } catch (const StoreError& error) {
        window_.outcome().fail(tr("The store's password was not changed."), error.message());
        return;
    }
    passwordTyped_ = !change.remembered;
    if (!window_.GuideShown()) {
        window_.browser().ReloadData();
        window_.browser().selectSavedNode();
    }
    window_.outcome().say(
        change.remembered ? tr("The store's password is changed and kept in the desktop keyring.")
                          : tr("The store's password is changed."));
    if (!change.keyringProblem.isEmpty())
        window_.outcome().warn(
            tr("The store's password is changed, but the desktop keyring did not take it: "
               "%1\nThe password will be asked for at each start.")
                .arg(change.keyringProblem));
}

PasswordAsker StoreCommands::passwordAsker() {
    if (!window_.Prompts().askPassword)
        return {};
    return [this](int, const QString& message) {
        return window_.Prompts().askPassword(&window_, message);
    };
}

void StoreCommands::showPasswordHint() {
    passwordHint_->setNotice(
        IsBuiltInPassword(window_.store().key())
            ? tr("The messages are protected only by the built-in password (Transfer & Restore → "
                 "Store Password…).")
            : QString());
}

void StoreCommands::showReadOnly() {
    Store& store = window_.store();
    const bool readOnly = store.isOpen() && store.connection().readOnly();
    window_.commandState().setStoreReadOnly(readOnly);
    readOnlyLabel_->setVisible(readOnly);
}

QString StoreCommands::passwordHintText() const {
    return passwordHint_->notice();
}

void StoreCommands::showReplacedStore(const RestoreOutcome& outcome, QString text) {
    window_.showKeptMessages();
    if (!outcome.snapshot.isEmpty())
        text += QLatin1Char(' ') +
                tr("The messages it replaced are kept: Undo Last Load puts them back.");
    window_.outcome().say(text);
}

} // namespace trv
