#pragma once

#include <QFile>
#include <QString>

// Files written beside their target (a backup, an export, a report) before
// they replace it. Each is named "<target>.textrove-partial-XXXXXX", so a
// person who finds one knows what it is, and is listed in the data folder
// while it exists, so that the next start of the program removes any that
// a killed process left behind.
namespace trv {

inline constexpr char PARTIAL_SUFFIX[] = ".textrove-partial-";

// A fresh name for target's partial file: the suffix and six random letters.
QString PartialFileName(const QString& target);

// Lists path as this process's partial file, or takes it off the list.
void RememberPartialFile(const QString& path);
void ForgetPartialFile(const QString& path);

// Removes every listed partial file whose process has ended. Run at start.
void RemoveLeftPartialFiles();

// Renames source over target in one step (an existing target is replaced,
// so a reader never sees half a file). Returns the system's reason on
// failure, empty on success.
QString RenameOver(const QString& source, const QString& target);

// Writes target whole or not at all, as QSaveFile does, through a listed
// partial file beside it that replaces target in one step on commit(). A new
// target gets the usual permissions, an existing one keeps its own. Without
// commit() the partial file is removed. A target that is a store in use or a
// file kept beside one (WriteTargetGuard.h) is refused by openPartial() and
// commit(), with the reason as errorString().
class PartialFile : public QFile {
public:
    explicit PartialFile(QString target);
    ~PartialFile() override;
    // Creates the partial file for writing.
    bool openPartial();
    // Flushes and closes it, then puts it in target's place.
    bool commit();

private:
    QString target_;
    QString partial_;
};

} // namespace trv
