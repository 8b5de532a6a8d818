#include "app/PartialFiles.h"

#include "app/AppPaths.h"
#include "app/UFun.h"
#include "app/WriteTargetGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QUrl>
#include <cerrno>
#include <filesystem>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace trv {
namespace {

// In the user's data folder (the one Paths::dataDir names).
QString ListPath() {
    const QString dataDir =
        SpecialFolderPath(SpecialFolder::AppData) + QLatin1Char('/') + QLatin1String(DATA_SUBDIR);
    return JoinPath(dataDir, QStringLiteral("partial-files.list"));
}

bool ProcessAlive(qint64 pid) {
#ifdef Q_OS_UNIX
    // Signal 0 is not delivered, it only tests whether the process exists; EPERM means it does but
    // belongs to another user.
    return pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    return pid == QCoreApplication::applicationPid();
#endif
}

// One line per file: the owner's process id, a tab, the path percent-encoded.
using Entry = std::pair<qint64, QString>;

// Rewrites the list under its lock; edit changes the entries read.
void EditList(const std::function<void(QList<Entry>&)>& edit) {
    if (SpecialFolderPath(SpecialFolder::AppData).isEmpty())
        return;
    QLockFile lock(ListPath() + QStringLiteral(".lock"));
    if (!lock.tryLock(2000))
        return; // the list is only an aid to tidying up
    QList<Entry> entries;
    QFile list(ListPath());
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : list.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            // Splitting leaves an empty piece after the last line's end; it has no tab and is
            // skipped, as is a line with nothing before its tab.
            if (tab > 0)
                entries.append(
                    {line.left(tab).toLongLong(), QUrl::fromPercentEncoding(line.mid(tab + 1))});
        }
        list.close();
    }
    edit(entries);
    if (entries.isEmpty()) {
        QFile::remove(ListPath());
        return;
    }
    QByteArray text;
    // Encoding turns a tab or line end inside the path into %09 or %0A, so neither is taken for a
    // separator when the list is read back.
    for (const Entry& entry : entries)
        text +=
            QByteArray::number(entry.first) + '\t' + QUrl::toPercentEncoding(entry.second) + '\n';
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        list.write(text);
}

} // namespace

QString RenameOver(const QString& source, const QString& target) {
    std::error_code error;
    std::filesystem::rename(FsPath(source), FsPath(target), error);
    return error ? QString::fromStdString(error.message()) : QString();
}

QString PartialFileName(const QString& target) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + QLatin1String(PARTIAL_SUFFIX);
    // sizeof counts the closing zero, hence the 1 taken off; bounded leaves its limit out, so the
    // index runs from 0 to 61 over 62 characters.
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name;
}

void RememberPartialFile(const QString& path) {
    const qint64 pid = QCoreApplication::applicationPid();
    EditList([&](QList<Entry>& entries) { entries.append({pid, path}); });
}

void ForgetPartialFile(const QString& path) {
    EditList([&](QList<Entry>& entries) {
        entries.removeIf([&](const Entry& entry) { return entry.second == path; });
    });
}

void RemoveLeftPartialFiles() {
    EditList([](QList<Entry>& entries) {
        entries.removeIf([](const Entry& entry) {
            if (ProcessAlive(entry.first))
                return false;
            // Only a file named as a partial file is ever removed.
            if (entry.second.contains(QLatin1String(PARTIAL_SUFFIX)))
                for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(entry.second + QLatin1String(suffix));
            return true;
        });
    });
}

PartialFile::PartialFile(QString target) : target_(std::move(target)) {}

PartialFile::~PartialFile() {
    if (!partial_.isEmpty()) {
        close();
        QFile::remove(partial_);
        ForgetPartialFile(partial_);
    }
}

bool PartialFile::openPartial() {
    if (const QString problem = ProtectedTargetProblem(target_); !problem.isEmpty()) {
        setErrorString(problem);
        return false;
    }
    const QString target = QFileInfo(target_).absoluteFilePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        setFileName(PartialFileName(target));
        // NewOnly makes the file with the usual permissions, never an old one.
        if (open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            partial_ = fileName();
            RememberPartialFile(partial_);
            if (QFile::exists(target_))
                setPermissions(QFile::permissions(target_));
            return true;
        }
        if (QFile::exists(fileName()))
            continue; // the name was taken: another
        return false;
    }
    return false;
}

bool PartialFile::commit() {
    if (!flush())
        return false;
    close();
    // Asked again: a store may have been opened there since the partial file was.
    QString problem = ProtectedTargetProblem(target_);
    if (problem.isEmpty())
        problem = RenameOver(partial_, target_);
    if (!problem.isEmpty()) {
        setErrorString(problem);
        return false;
    }
    ForgetPartialFile(std::exchange(partial_, QString()));
    return true;
}

} // namespace trv
