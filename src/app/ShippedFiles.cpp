/*
 * Builds the ordered list of places for a shipped file and picks the first one where a file
 * exists.
 */
#include "app/ShippedFiles.h"

#include "app/InstallDirs.h"

#include <QDir>
#include <QFileInfo>

namespace trv {

QStringList ShippedFileCandidates(const QString& appDir, const QString& relative, ShippedIn where) {
    const QLatin1String installed(where == ShippedIn::Share ? SHARE_DIR_FROM_BIN
                                                            : LIB_DIR_FROM_BIN);
    const QString beside = QDir::toNativeSeparators(appDir + relative);
    // The joining is done with forward slashes because cleanPath expects them; it folds any ".."
    // parts, and native separators are put back last.
    const QString fromInstall = QDir::toNativeSeparators(QDir::cleanPath(
        QDir::fromNativeSeparators(appDir) + installed + QLatin1Char('/') + relative));
    return {beside, fromInstall};
}

QString FindShippedFile(const QString& appDir, const QString& relative, ShippedIn where) {
    const QStringList candidates = ShippedFileCandidates(appDir, relative, where);
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // The list always holds two entries, so front() is valid here.
    return candidates.front();
}

} // namespace trv
