#pragma once

#include "store/Connection.h"
#include "store/StoreSnapshots.h"
#include "store/StoreUnlock.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace trv {

class Store;

// Opens a backup to read it and nothing else (see Connection::Mode::Unchanging)
// after checking that it is a message store under key. Raises StoreError in
// words for the user: not a store, another password, or no message tables.
std::unique_ptr<Connection> OpenBackupToRead(const QString& path, const QByteArray& key);

// The number of messages in the store.
qint64 MessageCount(Connection& connection);

struct RestoreOutcome {
    qint64 messages = 0;   // now in the working store
    QString snapshot;      // the copy of what was replaced; empty when it held none
    bool declined = false; // the user kept the working store's messages
};

// Asked before a restore replaces kept messages (the working store's count
// and the backup's): false keeps them.
using ReplaceQuestion = std::function<bool(qint64 kept, qint64 incoming)>;

// Restores a backup into the working store, which store then has open:
//  1. the backup is checked and opened read-only; it is never written. One
//     made under another password than store's is opened with the password
//     ask gives (up to three tries; without ask, it is refused);
//  2. the working store is opened (made when missing); when it holds
//     messages, a snapshot of it is taken first (what replaced it: a
//     restore);
//  3. the backup's pages replace the working store's in one transaction,
//     encrypted under the working store's password, which stays.
// Any failure raises StoreError and leaves the working store as it was.
// When the working store holds messages, replace is asked first; declined,
// nothing is copied.
RestoreOutcome RestoreBackup(Store& store, const QString& backupPath, const QString& workingPath,
                             const StoreSnapshots& snapshots, const PasswordAsker& ask = {},
                             const ReplaceQuestion& replace = {});

// Puts one of the listed snapshots back into the working store as a
// restore does (so what it replaces becomes a snapshot in turn) and removes
// it from the list. Raises StoreError when it is not listed or it fails.
RestoreOutcome RestoreSnapshot(Store& store, const QString& snapshotPath,
                               const QString& workingPath, const StoreSnapshots& snapshots,
                               const PasswordAsker& ask = {});

// Puts back the newest snapshot an undo did not take, as RestoreSnapshot
// does, keeping what it replaces as an "undo" snapshot: pressed again, it
// goes one load further back. Raises StoreError when there is none.
RestoreOutcome UndoLastLoad(Store& store, const QString& workingPath,
                            const StoreSnapshots& snapshots, const PasswordAsker& ask = {});

// Takes a snapshot of the working store when it holds messages (something
// is about to replace or add to them), never pruning keepPath. Returns its
// path, or empty.
QString SnapshotBeforeReplace(Connection& working, const StoreSnapshots& snapshots,
                              const QByteArray& key, SnapshotReason reason = SnapshotReason::Load,
                              const QString& keepPath = {});

} // namespace trv
