#pragma once

#include "app/AppText.h"

#include <QString>

namespace trv {

// The application's title: window caption, application name and the name of
// the documents sub-folder.
inline constexpr char APP_TITLE[] = "Norvane Textrove";

// Backups are store files under their own extension.
inline constexpr char BACKUP_EXT[] = ".VantelBackDb";

// Files the program keeps beside a store "<folder>/<name>": the transfer's
// lock "<name>.transfer-lock", the snapshots folder "<folder>/Snapshots",
// and the copy an earlier build's store is kept as after its migration,
// "<stem>.v3.bak" (then "<stem>.v3.2.bak" and on).
inline constexpr char TRANSFER_LOCK_SUFFIX[] = ".transfer-lock";
inline constexpr char SNAPSHOT_DIR[] = "Snapshots";
inline constexpr char LEGACY_KEEP_MARK[] = ".v3";
inline constexpr char LEGACY_KEEP_EXT[] = ".bak";

// The filter both store-file dialogs offer, in the "Caption|*.ext" form.
inline QString BackupFilterText() {
    return AppText::tr("Android Backup File|*%1").arg(QLatin1String(BACKUP_EXT));
}

} // namespace trv
