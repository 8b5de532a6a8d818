#include "app/AppPaths.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "cli/CliStore.h"
#include "store/SearchIndex.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace trv::cli {

// Completes the search index (and the sort indexes) a load, an import or an
// earlier build left to be built; an interrupt leaves the rest for the next run.
int IndexCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const QString path = StorePathOption(args, paths);
    if (!QFileInfo(path).isFile())
        throw StoreError(CliText::tr("there is no store at \"%1\"").arg(path));
    const auto connection = OpenStoreForCommand(path, StorePasswordFor(args, path, io.err), paths,
                                                io, Connection::Mode::Existing, true);
    if (connection->readOnly())
        throw StoreError(Connection::ReadOnlyText(path));
    // A store of an earlier build may have messages and no index at all.
    EnsureSearchIndex(*connection);
    if (!BuildIndexesForCommand(*connection, io))
        return INTERRUPTED_STATUS;
    io.out << CliText::tr("The search index is complete") << "\n";
    return 0;
}

} // namespace trv::cli
