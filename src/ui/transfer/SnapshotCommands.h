#pragma once

#include <QObject>

namespace trv {

class TMainFrm;

// Transfer & Restore → "Snapshots…": the kept snapshots listed, and the one
// chosen put back in place of the messages kept here (which become a
// snapshot first), while this window holds the store's transfer lock.
class SnapshotCommands : public QObject {
    Q_OBJECT
public:
    // The window must outlive this object.
    explicit SnapshotCommands(TMainFrm& window);

public Q_SLOTS:
    void showSnapshots();

private:
    TMainFrm& window_;
};

} // namespace trv
