#pragma once

#include "store/MmsMessage.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace trv {

// The folder beside a conversation's page that holds its pictures and
// attachments: "<page>_files", made when the first file goes in. Each file
// is named from the part's own name made safe, stays inside the folder and
// never replaces a file there (a name taken gets " (2)").
class PageFolder {
public:
    explicit PageFolder(const QString& pageFileName);

    // Writes a new file for part, its bytes from write; returns the link to
    // it from the page (relative, percent-encoded). Raises OutputError.
    QString add(const MmsPart& part, const std::function<void(QIODevice&)>& write);
    // Removes the files added, and the folder when it was made here, so a
    // failed export leaves nothing behind.
    void discard();

    QString path() const { return dir_.path(); }

private:
    QDir dir_;
    bool made_ = false;
    QStringList added_;
};

} // namespace trv
