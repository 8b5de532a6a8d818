#pragma once

#include "link/AdbDevices.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace trv {

// Transfer & Restore → "Back Up Automatically…": the phones adb lists (by
// serial, with the model) to pick one, and the box that turns the backup
// on. The phone chosen before stays offered while it is not attached.
class AutoBackupDialog : public QDialog {
    Q_OBJECT
public:
    AutoBackupDialog(const QList<AdbDevice>& devices, const QString& serial, bool on,
                     QWidget* parent = nullptr);

    // The chosen phone's serial; empty when none is chosen.
    QString serial() const;
    bool isOn() const;

    QListWidget* phones() const { return phones_; }
    QCheckBox* onBox() const { return on_; }

private:
    QListWidget* phones_;
    QCheckBox* on_;
};

} // namespace trv
