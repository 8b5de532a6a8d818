#include "output/PageFolder.h"

#include "output/AttachmentExport.h"
#include "output/NewFileInFolder.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "store/MmsWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace trv {

PageFolder::PageFolder(const QString& pageFileName) {
    const QFileInfo page(pageFileName);
    dir_.setPath(page.absoluteDir().filePath(page.completeBaseName() + QStringLiteral("_files")));
}

QString PageFolder::add(const MmsPart& part, const std::function<void(QIODevice&)>& write) {
    if (!dir_.exists()) {
        if (!dir_.mkpath(QStringLiteral(".")))
            throw OutputError(
                OutputText::tr("The folder \"%1\" could not be made.").arg(dir_.path()));
        made_ = true;
    }
    QFile file;
    const QString name = openNewFileIn(file, dir_, safeFileName(partDisplayName(part)));
    added_ << file.fileName();
    write(file);
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw OutputError(OutputText::tr("\"%1\" could not be written: %2")
                              .arg(file.fileName(), file.errorString()));
    return QString::fromLatin1(QUrl::toPercentEncoding(dir_.dirName()) + '/' +
                               QUrl::toPercentEncoding(name));
}

void PageFolder::discard() {
    for (const QString& file : std::as_const(added_))
        QFile::remove(file);
    added_.clear();
    if (made_)
        dir_.rmdir(dir_.path());
    made_ = false;
}

} // namespace trv
