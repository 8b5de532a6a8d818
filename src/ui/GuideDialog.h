#pragma once

#include <QDialog>
#include <QUrl>

namespace trv {

class GuideBrowser;

// The guide bundled with the program, in a window of its own: what "How to
// use" shows when no help address is known or no browser opens it.
class GuideDialog : public QDialog {
    Q_OBJECT
public:
    // page: what it opens at; the guide page when empty.
    explicit GuideDialog(QWidget* parent = nullptr, const QUrl& page = {},
                         const QString& title = {});
    GuideBrowser* browser() const { return browser_; }

private:
    GuideBrowser* browser_;
};

} // namespace trv
