#pragma once

#include <QImage>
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

// A page of a PDF (from 1) drawn by pdftoppm at dpi; a null image when it
// cannot be drawn.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi = 72) {
    const QString root = pdf + QStringLiteral("-page");
    const QString number = QString::number(page);
    QProcess tool;
    tool.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", number, "-l", number,
                            "-singlefile", pdf, root});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QImage(root + QStringLiteral(".png"));
}

inline QImage PdfFirstPage(const QString& pdf, int dpi = 72) {
    return PdfPageImage(pdf, 1, dpi);
}

} // namespace outputtest
