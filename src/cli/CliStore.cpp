#include "cli/CliStore.h"

#include "app/UFun.h"
#include "cli/CliArguments.h"
#include "store/IndexBuild.h"
#include "store/SearchIndex.h"
#include "store/UDataBaseFun.h"
#include "store/WorkingStoreOpen.h"

#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <filesystem>

namespace trv::cli {
namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "raised from a signal handler");

extern "C" void RaiseInterrupted(int) {
    interrupted = true;
}

// Catches SIGINT while it lives; the handler before it comes back after.
class InterruptCatcher {
public:
    InterruptCatcher() {
        interrupted = false;
        previous_ = std::signal(SIGINT, RaiseInterrupted);
    }
    ~InterruptCatcher() { std::signal(SIGINT, previous_); }
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

private:
    void (*previous_)(int) = nullptr;
};

void Note(CliStreams io, const QString& text) {
    io.err << text << "\n";
    io.err.flush();
}

} // namespace

bool IsWorkingStore(const QString& path, const Paths& paths) {
    std::error_code error;
    if (std::filesystem::equivalent(FsPath(path), FsPath(paths.dbFilePath), error))
        return true;
    return QFileInfo(path).absoluteFilePath() == QFileInfo(paths.dbFilePath).absoluteFilePath();
}

std::unique_ptr<Connection> OpenStoreForCommand(const QString& path, const QByteArray& password,
                                                const Paths& paths, CliStreams io,
                                                Connection::Mode mode, bool buildsIndex) {
    if (!IsWorkingStore(path, paths) || mode == Connection::Mode::Unchanging ||
        !QFileInfo(path).isFile())
        return Connection::Open(path, password, mode);
    QString kept;
    auto connection = OpenWorkingStore(path, password, kept);
    NoteKeptLegacyCopy(path, kept, io);
    const auto lacking = [&connection] {
        const SearchIndexState search = ReadSearchIndexState(*connection);
        return !SmsIndexesComplete(*connection) || (search.present && !search.holdsAll());
    };
    if (!buildsIndex && !connection->readOnly() && lacking())
        Note(io, CliText::tr("note: the search index of \"%1\" is not complete, so a --keyword "
                             "search reads every message; \"textrove-cli index\" completes it")
                     .arg(path));
    if (mode == Connection::Mode::ReadOnly && !connection->readOnly()) {
        const QByteArray key = connection->rawKey();
        connection.reset();
        connection = Connection::Open(path, key, Connection::Mode::ReadOnly);
    }
    return connection;
}

void NoteKeptLegacyCopy(const QString& path, const QString& kept, CliStreams io) {
    if (!kept.isEmpty())
        Note(io, CliText::tr("note: the store \"%1\" was written by an earlier version and is "
                             "now in today's format; the old file is kept as \"%2\"")
                     .arg(path, kept));
}

bool BuildIndexesForCommand(Connection& connection, CliStreams io) {
    if (!StoreIndexesIncomplete(connection))
        return true;
    const InterruptCatcher catcher;
    const bool complete = BuildStoreIndexes(connection, interrupted, [io](int percent) {
        io.err << "index " << percent << "%\n";
        io.err.flush();
    });
    if (complete || !interrupted)
        return true;
    Note(io, CliText::tr("interrupted: the search index is %1% built; \"textrove-cli index\" "
                         "goes on from there")
                 .arg(ReadSearchIndexState(connection).percent()));
    return false;
}

} // namespace trv::cli
