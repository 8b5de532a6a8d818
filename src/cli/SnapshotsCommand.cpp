#include "app/AppPaths.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/TransferLock.h"

#include <QLockFile>

namespace trv::cli {
namespace {

QString MessagesText(qint64 messages) {
    return messages < 0 ? CliText::tr("? messages") : CliText::tr("%1 messages").arg(messages);
}

// "3  2026-12-31 22:15:00 UTC  3046 messages  replaced by: load"
void PrintSnapshots(const StoreSnapshots& snapshots, CliStreams io) {
    const QList<SnapshotEntry> entries = snapshots.entries();
    if (entries.isEmpty()) {
        io.out << CliText::tr("No snapshots are kept.") << "\n";
        return;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SnapshotEntry& entry = entries[i];
        io.out << CliText::tr("%1  %2 UTC  %3  replaced by: %4")
                      .arg(i + 1)
                      .arg(entry.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           MessagesText(entry.messages), SnapshotReasonText(entry.reason))
               << "\n";
    }
}

int RestoreChosen(const QString& number, const QString& storePath, const StoreSnapshots& snapshots,
                  const QByteArray& key, CliStreams io) {
    const QList<SnapshotEntry> entries = snapshots.entries();
    bool ok = false;
    const qsizetype n = number.toLongLong(&ok);
    if (!ok || n < 1 || n > entries.size())
        throw UsageError(entries.isEmpty()
                             ? CliText::tr("there is no snapshot to restore")
                             : CliText::tr("give a snapshot number from 1 to %1 (see snapshots)")
                                   .arg(entries.size()));
    // A restore replaces the store's messages: never beside a transfer.
    const auto lock = LockStoreForTransfer(storePath);
    Store store(nullptr, key);
    const RestoreOutcome outcome =
        RestoreSnapshot(store, entries[n - 1].path, storePath, snapshots);
    io.out << CliText::tr("Restored snapshot %1: %2").arg(n).arg(MessagesText(outcome.messages))
           << "\n";
    if (!outcome.snapshot.isEmpty())
        io.out << CliText::tr("The messages it replaced are kept as snapshot 1.") << "\n";
    return 0;
}

} // namespace

// "snapshots" lists the copies kept beside the working store (or --store
// FILE), newest first; "snapshots restore N" puts the Nth back.
int SnapshotsCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const QStringList& words = args.positional();
    const QString storePath = StorePathOption(args, paths);
    const StoreSnapshots snapshots = StoreSnapshots::Beside(storePath);
    if (words.isEmpty()) {
        PrintSnapshots(snapshots, io);
        return 0;
    }
    if (words.front() != QLatin1String("restore") || words.size() != 2)
        throw UsageError(CliText::tr("snapshots takes nothing, or \"restore N\""));
    return RestoreChosen(words.at(1), storePath, snapshots,
                         StorePasswordFor(args, storePath, io.err), io);
}

} // namespace trv::cli
