#pragma once

#include "store/StoreSnapshots.h"

#include <QDialog>

class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace trv {

// Transfer & Restore → "Snapshots…": every kept snapshot, newest first,
// with when it was taken, how many messages it holds and what replaced
// them; "Restore" accepts with the chosen one. Below, how much room the
// snapshots may take together, in GB.
class SnapshotsDialog : public QDialog {
    Q_OBJECT
public:
    SnapshotsDialog(const QList<SnapshotEntry>& entries, qint64 maxBytes,
                    QWidget* parent = nullptr);

    // The chosen snapshot; null when none is chosen.
    const SnapshotEntry* chosen() const;
    void choose(int row);
    qint64 maxBytes() const;

    QTreeWidget* list() const { return list_; }
    QPushButton* restoreButton() const { return restore_; }

private:
    QList<SnapshotEntry> entries_;
    QTreeWidget* list_;
    QPushButton* restore_;
    QSpinBox* limit_;
};

} // namespace trv
