#include "ui/TMainFrm.h"

#include "app/AppConstants.h"
#include "app/AppPaths.h"
#include "store/Store.h"
#include "ui/TrvApplication.h"
#include "ui_TMainFrm.h"

#include <QCloseEvent>
#include <QLayout>
#include <QShowEvent>

namespace trv {
namespace {
// The client area under the menu bar, in pixels at 96 dots per inch.
constexpr int CLIENT_WIDTH = 896;
constexpr int CLIENT_HEIGHT = 559;
} // namespace

TMainFrm::TMainFrm(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TMainFrm>()), store_(new Store(this)) {
    ui_->setupUi(this);
    // Fixed size, minimise but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    centralWidget()->setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // An exception during creation is told by the default error box (the
    // window's own handler is installed only after the first show).
    try {
        FormCreate();
    } catch (const std::exception& error) {
        if (auto* app = TrvApplication::instance())
            app->handleException(this, error);
        else
            throw;
    }
}

TMainFrm::~TMainFrm() {
    FormDestroy();
}

void TMainFrm::FormCreate() {
    InitAppPaths();
    setWindowTitle(QString::fromLatin1(APP_TITLE));
}

void TMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainFrm::FormShow() {
    if (auto* app = TrvApplication::instance())
        app->setExceptionHandler(
            [this](QObject* sender, const std::exception& error) { SysErr(sender, error); });
}

void TMainFrm::SysErr(QObject*, const std::exception&) {}

void TMainFrm::FormDestroy() {
    // The window's handler must not outlive it.
    if (auto* app = TrvApplication::instance(); app && shown_)
        app->setExceptionHandler({});
}

void TMainFrm::closeEvent(QCloseEvent* event) {
    // Closing asks nothing: every change was written as it was made.
    QMainWindow::closeEvent(event);
}

} // namespace trv
