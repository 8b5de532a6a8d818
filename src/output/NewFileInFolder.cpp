#include "output/NewFileInFolder.h"

#include "output/OutputError.h"
#include "output/OutputText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace trv {

QString openNewFileIn(QFile& file, const QDir& folder, const QString& name) {
    const QString root = QFileInfo(folder.absolutePath()).absoluteFilePath();
    for (int n = 1;; ++n) {
        const QString used = n == 1 ? name : withNameSuffix(name, QStringLiteral(" (%1)").arg(n));
        file.setFileName(folder.filePath(used));
        // The name is one component of the folder, whatever it held.
        if (QFileInfo(file.fileName()).absolutePath() != root)
            throw OutputError(
                OutputText::tr("The attachment name \"%1\" leaves the folder.").arg(name));
        // NewOnly: never an existing file, nor a link planted there.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return used;
        if (!file.exists() || n > 10000)
            throw OutputError(OutputText::tr("\"%1\" could not be written: %2")
                                  .arg(file.fileName(), file.errorString()));
    }
}

} // namespace trv
