#pragma once

#include <QByteArray>
#include <QSettings>
#include <memory>

// The program's few settings, kept with QSettings under one organisation and
// application name so the window and the command-line tool share them.
namespace trv {

inline constexpr char SETTINGS_ORGANIZATION[] = "Norvane";
inline constexpr char SETTINGS_APPLICATION[] = "Textrove";

// The key every store file is made and opened with. Existing stores were all
// made under the default, so it stays the default.
inline constexpr char STORE_PASSWORD_KEY[] = "StorePassword";
inline constexpr char DEFAULT_STORE_PASSWORD[] = "ZebQul~+?-_:.,846";

// How many snapshots of the store are kept, and how many bytes they may
// take together (see StoreSnapshots).
inline constexpr char SNAPSHOT_KEEP_KEY[] = "SnapshotsKept";
inline constexpr char SNAPSHOT_MAX_BYTES_KEY[] = "SnapshotsMaxBytes";

// The phone backed up by itself when it is plugged in (its adb serial), and
// whether that backup is on.
inline constexpr char AUTO_BACKUP_SERIAL_KEY[] = "AutoBackupSerial";
inline constexpr char AUTO_BACKUP_ON_KEY[] = "AutoBackupOn";

std::unique_ptr<QSettings> OpenSettings();

// The largest MMS part kept, in MB: a larger one is refused by name.
inline constexpr char MMS_PART_CAP_KEY[] = "MmsPartCapMB";
inline constexpr qint64 DEFAULT_MMS_PART_CAP_MB = 100;
// The cap in bytes (the setting, or its default when unset or not positive).
qint64 MmsPartCap();

// The store password as the bytes handed to the cipher (UTF-8).
QByteArray StorePassword();

} // namespace trv
