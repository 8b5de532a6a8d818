#include "app/AppPaths.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "cli/CliStore.h"
#include "import/BackupImport.h"
#include "import/ContactImport.h"

#include <QFileInfo>

namespace trv::cli {
namespace {

// "progress N%" on err, once for each percent reached.
std::function<void(int)> ProgressPrinter(CliStreams io) {
    return [io, shown = -1](int percent) mutable {
        if (percent == shown)
            return;
        shown = percent;
        io.err << "progress " << percent << "%\n";
        io.err.flush();
    };
}

} // namespace

// Merges a backup file into the working store (or --store FILE, made when
// missing): progress on err, the report on out.
int ImportCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    if (args.positional().size() != 1)
        throw UsageError(CliText::tr("import needs the backup FILE"));
    const QString storePath = StorePathOption(args, paths);
    const QByteArray password = StorePasswordFor(args, storePath, io.err);
    // The working store is migrated first, as the window would; its raw key
    // opens it again after the import without deriving the key once more.
    QByteArray key = password;
    if (QFileInfo(storePath).isFile())
        key = OpenStoreForCommand(storePath, password, paths, io, Connection::Mode::Existing, true)
                  ->rawKey();
    const ImportReport report = ImportBackupFile(args.positional().front(), storePath, password,
                                                 {ProgressPrinter(io), nullptr});
    io.out << report.text();
    io.out.flush();
    // The messages added are searched with the index once it holds them.
    const auto connection = Connection::Open(storePath, key);
    if (!connection->readOnly() && !BuildIndexesForCommand(*connection, io))
        return INTERRUPTED_STATUS;
    return 0;
}

// "contacts import FILE.vcf": names the numbers of the working store (or
// --store FILE) from a contacts file, as import does messages.
int ContactsCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const QStringList& words = args.positional();
    if (words.isEmpty() || words.front() != QLatin1String("import"))
        throw UsageError(CliText::tr("contacts needs \"import FILE\""));
    if (words.size() != 2)
        throw UsageError(CliText::tr("contacts import needs the contacts FILE (vCard)"));
    const QString storePath = StorePathOption(args, paths);
    const QByteArray password = StorePasswordFor(args, storePath, io.err);
    if (QFileInfo(storePath).isFile())
        OpenStoreForCommand(storePath, password, paths, io).reset(); // migrated first
    const ContactImportReport report =
        ImportContactsFile(words.at(1), storePath, password, ProgressPrinter(io));
    io.out << report.text();
    return 0;
}

} // namespace trv::cli
