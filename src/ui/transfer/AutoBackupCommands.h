#pragma once

#include <QObject>
#include <memory>

class QSystemTrayIcon;

namespace trv {

class AutoBackup;
class TMainFrm;
class TransferCommands;

// Transfer & Restore → "Back Up Automatically…" and the backup itself while
// the window runs: the chosen phone's new messages are added each time it
// comes ready over adb, in the background, with the progress on the
// transfer strip and the outcome in a desktop notification (the status bar
// where the desktop has no tray). Nothing new: no notification.
class AutoBackupCommands : public QObject {
    Q_OBJECT
public:
    // Both must outlive this object.
    AutoBackupCommands(TMainFrm& window, TransferCommands& transfers);
    ~AutoBackupCommands() override;

    // Follows adb when the setting says so (at the window's first show).
    void start();
    AutoBackup& autoBackup() { return *backup_; }

public Q_SLOTS:
    void configure();

private:
    void finished(const QString& phone);
    void failed(const QString& phone, const QString& message);
    void notify(const QString& text);

    TMainFrm& window_;
    std::unique_ptr<AutoBackup> backup_;
    QSystemTrayIcon* tray_ = nullptr; // child, made on the first notice
};

} // namespace trv
