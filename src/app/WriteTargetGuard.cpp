#include "app/WriteTargetGuard.h"

#include "app/AppConstants.h"
#include "app/AppText.h"
#include "app/Error.h"
#include "app/UFun.h"

#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <filesystem>

namespace trv {
namespace {

namespace fs = std::filesystem;

// Never destroyed: a connection held until the process ends still takes
// itself off the list.
QMutex& RegistryLock() {
    static auto* lock = new QMutex;
    return *lock;
}

// A path may be listed more than once (two connections to one store).
QStringList& Registry() {
    static auto* stores = new QStringList;
    return *stores;
}

// path with every symlink followed, also a last one that points at a file
// not made yet, and "." and ".." taken out.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::absolute(path, error);
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(resolved, error)); ++hop) {
        const fs::path to = fs::read_symlink(resolved, error);
        if (error)
            break;
        resolved = to.is_absolute() ? to : resolved.parent_path() / to;
    }
    const fs::path canonical = fs::weakly_canonical(resolved, error);
    return error ? resolved.lexically_normal() : canonical;
}

bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != fs::path("..") && relative != fs::path(".");
}

// Both are the same existing file: one device and inode.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

class TargetCheck {
public:
    explicit TargetCheck(const QString& target)
        : given_(FsPath(target)), resolved_(Resolved(given_)) {
        std::error_code error;
        exists_ = fs::exists(given_, error);
    }

    // The reason target may not be written as long as store is kept.
    QString problemWith(const QString& store) const {
        const fs::path storePath = FsPath(store);
        // The files beside the name given and beside the file it leads to.
        const fs::path byName =
            Resolved(fs::absolute(storePath).parent_path()) / storePath.filename();
        const fs::path byFile = Resolved(storePath);
        for (const fs::path& base : {byName, byFile})
            if (QString problem = problemBeside(base, store); !problem.isEmpty())
                return problem;
        return {};
    }

private:
    bool is(const fs::path& candidate) const {
        return resolved_ == candidate || (exists_ && SameFile(given_, candidate));
    }

    QString isStore(const QString& store) const {
        return AppText::tr("\"%1\" is the store \"%2\"; choose another file.")
            .arg(QString::fromStdString(given_.string()), store);
    }
    QString isBeside(const QString& store) const {
        return AppText::tr("\"%1\" is a file the store \"%2\" keeps beside it; "
                           "choose another file.")
            .arg(QString::fromStdString(given_.string()), store);
    }

    QString problemBeside(const fs::path& base, const QString& store) const {
        const fs::path folder = base.parent_path();
        const std::string name = base.filename().string();
        if (is(base))
            return isStore(store);
        for (const char* suffix : {"-wal", "-shm", "-journal", TRANSFER_LOCK_SUFFIX})
            if (is(folder / (name + suffix)))
                return isBeside(store);

        // The copies a migration kept: "<stem>.v3.bak", "<stem>.v3.2.bak", ...
        const QRegularExpression kept(
            QLatin1Char('^') +
            QRegularExpression::escape(QFileInfo(QString::fromStdString(name)).completeBaseName()) +
            QRegularExpression::escape(QLatin1String(LEGACY_KEEP_MARK)) +
            QStringLiteral("(\\.[0-9]+)?") +
            QRegularExpression::escape(QLatin1String(LEGACY_KEEP_EXT)) + QLatin1Char('$'));
        const auto isKept = [&](const fs::path& path) {
            return path.parent_path() == folder &&
                   kept.match(QString::fromStdString(path.filename().string())).hasMatch();
        };
        const fs::path snapshots = Resolved(folder / SNAPSHOT_DIR);
        if (isKept(resolved_) || Inside(resolved_, snapshots))
            return isBeside(store);
        if (!exists_)
            return {};
        // A hard link to a kept copy or a snapshot, under another name.
        std::error_code error;
        for (const fs::path& dir : {folder, snapshots})
            for (fs::directory_iterator it(dir, error), end; !error && it != end;
                 it.increment(error))
                if ((dir == snapshots || isKept(it->path())) && SameFile(given_, it->path()))
                    return isBeside(store);
        return {};
    }

    fs::path given_;
    fs::path resolved_;
    bool exists_ = false;
};

} // namespace

ProtectedStore::ProtectedStore(QString storePath) : path_(std::move(storePath)) {
    const QMutexLocker locker(&RegistryLock());
    Registry().append(path_);
}

ProtectedStore::~ProtectedStore() {
    const QMutexLocker locker(&RegistryLock());
    Registry().removeOne(path_);
}

void ProtectStoreForGood(const QString& storePath) {
    const QMutexLocker locker(&RegistryLock());
    if (!Registry().contains(storePath))
        Registry().append(storePath);
}

QString ProtectedTargetProblem(const QString& target, const QStringList& moreStores) {
    QStringList stores = moreStores;
    {
        const QMutexLocker locker(&RegistryLock());
        stores += Registry();
    }
    const TargetCheck check(target);
    for (const QString& store : stores)
        if (QString problem = check.problemWith(store); !problem.isEmpty())
            return problem;
    return {};
}

void CheckWriteTarget(const QString& target, const QStringList& moreStores) {
    if (const QString problem = ProtectedTargetProblem(target, moreStores); !problem.isEmpty())
        throw Error(problem);
}

} // namespace trv
