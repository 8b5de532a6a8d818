/*
 * Shows guide pages without any surround: a source change first strips the new page's margins
 * through fitPage(), then announces the page with documentComplete.
 */
#include "ui/GuideBrowser.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace trv {

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A clicked link doesn't load by itself; QTextBrowser still reports it through anchorClicked.
    setOpenLinks(false);
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        fitPage();
        Q_EMIT documentComplete(url);
    });
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name) {
    // There is nothing to load for an "about" address, so a blank page is supplied.
    if (name.scheme() == QLatin1String("about"))
        return QStringLiteral("<html><body></body></html>");
    return QTextBrowser::loadResource(type, name);
}

void GuideBrowser::fitPage() {
    document()->setDocumentMargin(0);
    // This is a copy; the changes take effect through setFrameFormat().
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setMargin(0);
    format.setPadding(0);
    document()->rootFrame()->setFrameFormat(format);
}

} // namespace trv
