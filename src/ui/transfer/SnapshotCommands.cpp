#include "ui/transfer/SnapshotCommands.h"

#include "app/Settings.h"
#include "store/StoreError.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/TransferLock.h"
#include "ui/CommandOutcome.h"
#include "ui/CommandState.h"
#include "ui/OutcomeText.h"
#include "ui/TMainFrm.h"
#include "ui/transfer/SnapshotsDialog.h"

#include <QLockFile>

namespace trv {

SnapshotCommands::SnapshotCommands(TMainFrm& window) : window_(window) {
    window.commandState().add(window.action("Snapshots1"), CommandState::Rule::WritesStore);
}

void SnapshotCommands::showSnapshots() {
    const QString& working = window_.paths().dbFilePath;
    const StoreSnapshots snapshots = StoreSnapshots::Beside(working);
    const qint64 limit =
        OpenSettings()
            ->value(QLatin1String(SNAPSHOT_MAX_BYTES_KEY), StoreSnapshots::MAX_BYTES)
            .toLongLong();
    SnapshotsDialog dialog(snapshots.entries(), limit > 0 ? limit : StoreSnapshots::MAX_BYTES,
                           &window_);
    UiPrompts& prompts = window_.Prompts();
    const int result = prompts.runDialog(dialog);
    if (dialog.maxBytes() != limit)
        OpenSettings()->setValue(QLatin1String(SNAPSHOT_MAX_BYTES_KEY), dialog.maxBytes());
    const SnapshotEntry* chosen = dialog.chosen();
    if (result != QDialog::Accepted || !chosen)
        return;
    if (prompts.confirmSnapshotRestore &&
        !prompts.confirmSnapshotRestore(&window_, chosen->taken, chosen->messages))
        return;
    try {
        // No load, import or other restore beside it, in this process or another.
        const auto lock = LockStoreForTransfer(working);
        PasswordAsker ask;
        if (prompts.askPassword)
            ask = [this, &prompts](int, const QString& message) {
                return prompts.askPassword(&window_, message);
            };
        const RestoreOutcome outcome = RestoreSnapshot(window_.store(), chosen->path, working,
                                                       StoreSnapshots::Beside(working), ask);
        window_.showKeptMessages();
        QString said = tr("Put back the snapshot with %1.").arg(messagesText(outcome.messages));
        if (!outcome.snapshot.isEmpty())
            said += QLatin1Char(' ') + tr("The messages it replaced are kept as a snapshot.");
        window_.outcome().say(said);
    } catch (const Error& error) {
        window_.outcome().fail(tr("Nothing was restored."), error.message());
    }
}

} // namespace trv
