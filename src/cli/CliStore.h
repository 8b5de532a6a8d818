#pragma once

#include "app/AppPaths.h"
#include "cli/CliCommands.h"
#include "store/Connection.h"

#include <memory>

namespace trv::cli {

// True when path names the working store (also through a symlink or "..").
bool IsWorkingStore(const QString& path, const Paths& paths);

// Opens the store at path as a command reads or writes it. The working
// store is opened as the window opens it (WorkingStoreOpen.h): one an
// earlier build wrote is migrated once, and err says where the old file is
// kept; when its search index is not complete err says how to build it
// (unless the command builds it: buildsIndex).
std::unique_ptr<Connection> OpenStoreForCommand(const QString& path, const QByteArray& password,
                                                const Paths& paths, CliStreams io,
                                                Connection::Mode mode = Connection::Mode::Existing,
                                                bool buildsIndex = false);

// Says on err where an earlier build's working store was kept when it was
// migrated (kept empty: it was not).
void NoteKeptLegacyCopy(const QString& path, const QString& kept, CliStreams io);

// The exit status of a command stopped by an interrupt (Ctrl+C).
inline constexpr int INTERRUPTED_STATUS = 130;

// Builds what the store's indexes lack on this thread, "index N%" on err.
// An interrupt (SIGINT) stops it between two blocks; what was built stays.
// Returns false when interrupted, after saying on err how to go on.
bool BuildIndexesForCommand(Connection& connection, CliStreams io);

} // namespace trv::cli
