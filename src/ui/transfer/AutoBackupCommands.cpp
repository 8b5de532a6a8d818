#include "ui/transfer/AutoBackupCommands.h"

#include "app/AppConstants.h"
#include "app/Error.h"
#include "app/Settings.h"
#include "import/LoadReport.h"
#include "link/AdbFun.h"
#include "store/Store.h"
#include "store/StoreRestore.h"
#include "transfer/AutoBackup.h"
#include "ui/CommandOutcome.h"
#include "ui/CommandState.h"
#include "ui/HandlerBoundary.h"
#include "ui/TMainFrm.h"
#include "ui/transfer/AutoBackupDialog.h"
#include "ui/transfer/TransferCommands.h"

#include <QSystemTrayIcon>

namespace trv {

AutoBackupCommands::AutoBackupCommands(TMainFrm& window, TransferCommands& transfers)
    : window_(window),
      backup_(std::make_unique<AutoBackup>(window.store(), window.phoneClient(), window.paths(),
                                           [&window] { return !window.commandState().busy(); })) {
    transfers.followOnStrip(backup_->transferFlow());
    connect(backup_.get(), &AutoBackup::started, this, [this](const QString& phone) {
        window_.outcome().say(tr("Backing up %1 automatically\u2026").arg(phone));
    });
    connect(backup_.get(), &AutoBackup::finished, this,
            Guarded(this, &AutoBackupCommands::finished));
    connect(backup_.get(), &AutoBackup::failed, this, Guarded(this, &AutoBackupCommands::failed));
    connect(backup_.get(), &AutoBackup::blocked, this,
            [this](const QString& phone, const QString& state) {
                notify(tr("Phone %1 is %2: unlock it and allow USB debugging; it is backed up "
                          "once it is ready.")
                           .arg(phone, state));
            });
    connect(backup_.get(), &AutoBackup::skipped, this, [this](const QString& phone) {
        window_.outcome().say(
            tr("%1 was not backed up: another transfer was running. It is backed up when it "
               "is plugged in again.")
                .arg(phone));
    });
    window.commandState().add(window.action("AutoBackup1"), CommandState::Rule::NotWhileBusy);
}

AutoBackupCommands::~AutoBackupCommands() = default;

void AutoBackupCommands::start() {
    const auto settings = OpenSettings();
    if (settings->value(QLatin1String(AUTO_BACKUP_ON_KEY), false).toBool())
        backup_->follow(settings->value(QLatin1String(AUTO_BACKUP_SERIAL_KEY)).toString());
}

void AutoBackupCommands::configure() {
    const auto settings = OpenSettings();
    QList<AdbDevice> devices;
    try {
        devices = ListAdbDevices(window_.paths()).value_or(QList<AdbDevice>());
    } catch (const Error&) {
        // No adb to ask: the phone chosen before is still offered.
    }
    AutoBackupDialog dialog(
        devices, settings->value(QLatin1String(AUTO_BACKUP_SERIAL_KEY)).toString(),
        settings->value(QLatin1String(AUTO_BACKUP_ON_KEY), false).toBool(), &window_);
    if (window_.Prompts().runDialog(dialog) != QDialog::Accepted)
        return;
    settings->setValue(QLatin1String(AUTO_BACKUP_SERIAL_KEY), dialog.serial());
    settings->setValue(QLatin1String(AUTO_BACKUP_ON_KEY), dialog.isOn());
    backup_->follow(dialog.isOn() ? dialog.serial() : QString());
    window_.outcome().say(
        dialog.isOn()
            ? tr("%1 is backed up automatically when it is plugged in.").arg(dialog.serial())
            : tr("Automatic backup is off."));
}

void AutoBackupCommands::finished(const QString& phone) {
    window_.showKeptMessages();
    const LoadReport& report = backup_->transferFlow().lastLoadReport();
    if (report.added == 0) {
        window_.outcome().say(tr("Backed up %1: nothing new.").arg(phone));
        return;
    }
    notify(tr("Backed up %1. %2").arg(phone, report.lines().value(0)));
}

void AutoBackupCommands::failed(const QString& phone, const QString& message) {
    Store& store = window_.store();
    if (store.isOpen() && MessageCount(store.connection()) > 0)
        window_.showKeptMessages();
    notify(tr("%1 was not backed up. %2").arg(phone, message));
}

// In the desktop's notifications when it has a tray, else in the status bar.
void AutoBackupCommands::notify(const QString& text) {
    UiPrompts& prompts = window_.Prompts();
    if (prompts.notify) {
        prompts.notify(text);
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        window_.outcome().say(text);
        return;
    }
    if (!tray_) {
        tray_ = new QSystemTrayIcon(window_.windowIcon(), this);
        tray_->show();
    }
    tray_->showMessage(QString::fromLatin1(APP_TITLE), text);
}

} // namespace trv
