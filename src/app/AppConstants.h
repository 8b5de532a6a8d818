#pragma once

#include "app/AppText.h"

#include <QString>

namespace trv {

// The application's title: window caption, application name and the name of
// the documents sub-folder.
inline constexpr char APP_TITLE[] = "Norvane Textrove";

// Backups are store files under their own extension.
inline constexpr char BACKUP_EXT[] = ".VantelBackDb";

// The filter both store-file dialogs offer, in the "Caption|*.ext" form.
inline QString BackupFilterText() {
    return AppText::tr("Android Backup File|*%1").arg(QLatin1String(BACKUP_EXT));
}

} // namespace trv
