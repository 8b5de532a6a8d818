#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <limits>

// Small helpers shared by every subsystem. They keep no state and may be
// called from any thread.
namespace trv {

// The folder followed by the name, with exactly one separator between them
// when the folder does not already end in one (an empty folder included).
QString JoinPath(const QString& folder, const QString& name);

// Removes the file even when it is write-protected. A file that cannot be
// removed (held open elsewhere, no right to delete) is given up on after a
// bounded number of tries; callers meet the failure when they write anew.
void ForceDeleteFile(const QString& path);

// Copies a file. Without overwrite an existing target makes the copy fail
// and is left alone; with it the target is replaced in one step, so a failed
// copy never leaves half a file under the target's name. Returns success.
bool CopyFileTo(const QString& source, const QString& target, bool overwrite);

// The path with its file name's extension (from the name's last dot on)
// replaced by extension (which starts with its dot); a name without a dot
// gets it appended.
QString ForceExtension(const QString& path, const QString& extension);

// The path with "." + suffix appended when its file name has no extension;
// a name that has one keeps it.
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// Why path cannot name a file to write: it is empty, ends in a folder
// separator, or names a folder. Empty when it can. Checked before an
// extension is forced, which would turn "" or "dir/" into a hidden file.
QString FileNameProblem(const QString& path);

// The path as the standard library's file functions take it (the file
// system's encoding of the name).
std::filesystem::path FsPath(const QString& path);

// A lower clamp for counters. The largest int also counts as "not set" and
// gives the floor.
constexpr std::int32_t NotBelow(std::int32_t floor, std::int32_t value) {
    if (value < floor || value == std::numeric_limits<std::int32_t>::max())
        return floor;
    return value;
}

} // namespace trv
