#include "app/AppPaths.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "import/BackupImport.h"

namespace trv::cli {

// Merges a backup file into the working store (or --store FILE, made when
// missing): progress on err, the report on out.
int ImportCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    if (args.positional().size() != 1)
        throw UsageError(CliText::tr("import needs the backup FILE"));
    const QString storePath = StorePathOption(args, paths);
    int shown = -1;
    const auto progress = [&](int percent) {
        if (percent == shown)
            return;
        shown = percent;
        io.err << "progress " << percent << "%\n";
        io.err.flush();
    };
    const ImportReport report =
        ImportBackupFile(args.positional().front(), storePath,
                         StorePasswordFor(args, storePath, io.err), {progress, nullptr});
    io.out << report.text();
    return 0;
}

} // namespace trv::cli
