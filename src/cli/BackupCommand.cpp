#include "app/AppConstants.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "app/UFun.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "cli/CliStore.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace trv::cli {

// Like the window's Backup: the working store, copied to the named file with
// the backup extension forced.
int BackupCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    if (args.positional().size() != 1)
        throw UsageError(CliText::tr("backup takes one FILE"));
    const QString given = args.positional().front();
    if (const QString problem = FileNameProblem(given); !problem.isEmpty())
        throw StoreError(CliText::tr("Cannot write the backup: %1.").arg(problem));
    if (!QFileInfo(paths.dbFilePath).isFile())
        throw StoreError(
            CliText::tr("there is no working store at \"%1\" to back up").arg(paths.dbFilePath));
    const QString target = ForceExtension(given, QString::fromLatin1(BACKUP_EXT));
    const QByteArray password = StorePasswordFor(args, paths.dbFilePath, io.err);
    // A store of an earlier build is migrated first, as the window would.
    OpenStoreForCommand(paths.dbFilePath, password, paths, io).reset();
    BackupStoreFile(paths.dbFilePath, target, password);
    io.out << CliText::tr("Backup written to %1").arg(target) << "\n";
    return 0;
}

} // namespace trv::cli
