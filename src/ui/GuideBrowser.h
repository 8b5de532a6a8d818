#pragma once

#include <QTextBrowser>

namespace trv {

// The embedded browser of the guide panel. It shows bundled (qrc:) and
// local pages edge to edge, without frame, margins or scroll bars; the empty
// page is "about:".
class GuideBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

Q_SIGNALS:
    // After every page, the empty one included.
    void documentComplete(const QUrl& url);

private:
    void fitPage();
};

} // namespace trv
