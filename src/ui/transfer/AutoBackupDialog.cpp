#include "ui/transfer/AutoBackupDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace trv {
namespace {

QString PhoneText(const AdbDevice& device) {
    QString text = device.model.isEmpty()
                       ? device.serial
                       : QStringLiteral("%1 (%2)").arg(device.serial, device.model);
    if (device.state != QLatin1String("device"))
        text += QStringLiteral(" \u2013 ") + device.state;
    return text;
}

} // namespace

AutoBackupDialog::AutoBackupDialog(const QList<AdbDevice>& devices, const QString& serial, bool on,
                                   QWidget* parent)
    : QDialog(parent), phones_(new QListWidget(this)),
      on_(new QCheckBox(tr("Back up this phone automatically when it is plugged in"), this)) {
    setObjectName(QStringLiteral("AutoBackupDialog"));
    setWindowTitle(tr("Back Up Automatically"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("While this window is open, the new messages of the phone "
                                "chosen here are added each time it is plugged in by USB."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    bool listed = false;
    for (const AdbDevice& device : devices) {
        auto* item = new QListWidgetItem(PhoneText(device), phones_);
        item->setData(Qt::UserRole, device.serial);
        if (device.serial == serial) {
            phones_->setCurrentItem(item);
            listed = true;
        }
    }
    if (!serial.isEmpty() && !listed) {
        auto* item = new QListWidgetItem(tr("%1 (not plugged in now)").arg(serial), phones_);
        item->setData(Qt::UserRole, serial);
        phones_->setCurrentItem(item);
    }
    if (phones_->count() == 0)
        layout->addWidget(new QLabel(tr("No phone is plugged in: plug one in by USB with USB "
                                        "debugging on, then open this again."),
                                     this));
    layout->addWidget(phones_, 1);
    on_->setChecked(on);
    layout->addWidget(on_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString AutoBackupDialog::serial() const {
    const QListWidgetItem* item = phones_->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool AutoBackupDialog::isOn() const {
    return on_->isChecked() && !serial().isEmpty();
}

} // namespace trv
