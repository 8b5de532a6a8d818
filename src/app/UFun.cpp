/*
 * Path and file helpers: joining, forcing or defaulting an extension, vetting a name, deleting
 * stubbornly and copying. The path functions work on the text, except that FileNameProblem also
 * asks the disk whether the path is a folder. The delete reports nothing, while the copy returns
 * false on failure.
 */
#include "app/UFun.h"

#include "app/AppText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace trv {

std::filesystem::path FsPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

namespace {

constexpr int FORCE_DELETE_TRIES = 10;
constexpr qint64 COPY_CHUNK = 1 << 20;

bool EndsWithSeparator(const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QChar last = folder.back();
    return last == QDir::separator() || last == QLatin1Char('/');
}

} // namespace

QString JoinPath(const QString& folder, const QString& name) {
    if (EndsWithSeparator(folder))
        return folder + name;
    return folder + QDir::separator() + name;
}

void ForceDeleteFile(const QString& path) {
    for (int attempt = 0; attempt < FORCE_DELETE_TRIES; ++attempt) {
        QFileInfo info(path);
        // exists() follows links and is false for one whose target is gone, so isSymLink() is
        // asked too; otherwise a broken link would be left behind.
        if (!info.exists() && !info.isSymLink())
            return;
        // Clear write protection (the read-only attribute on Windows).
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOwner);
        // After a successful removal the next round's check confirms that the name is gone. Only a
        // failed one sleeps, so giving up takes about 100 ms of waiting.
        if (QFile::remove(path))
            continue;
        QThread::msleep(10);
    }
}

QString ForceExtension(const QString& path, const QString& extension) {
    // The dot counts only inside the file name. For "/a.b/notes" the name starts at 5 and the last
    // dot is at 2, so ".bak" is appended; "/a.b/x.txt" becomes "/a.b/x.bak". Without a separator
    // the name starts at 0.
    const qsizetype nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator())) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + extension;
}

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString FileNameProblem(const QString& path) {
    if (path.isEmpty())
        return AppText::tr("no file name was given");
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator()))
        return AppText::tr("\"%1\" names a folder, not a file").arg(path);
    if (QFileInfo(path).isDir())
        return AppText::tr("\"%1\" is a folder, not a file").arg(path);
    return {};
}

bool CopyFileTo(const QString& source, const QString& target, bool overwrite) {
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    if (!overwrite) {
        // QFile::copy refuses an existing target, which is what we want here.
        in.close();
        return QFile::copy(source, target);
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    // Reading in chunks keeps memory use bounded for large files.
    while (!(chunk = in.read(COPY_CHUNK)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // read() returns an empty array both at the end and on an error, so the error state decides;
    // without this check a truncated copy would replace the target.
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace trv
