#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace outputtest {

// The text of a PDF as pdftotext reads it (-layout keeps where on the line
// a text stands), page by page (split at form feeds).
inline QStringList PdfPages(const QString& pdf) {
    QProcess tool;
    tool.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {"<pdftotext failed>"};
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace outputtest
