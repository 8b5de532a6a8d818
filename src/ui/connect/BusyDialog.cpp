#include "ui/connect/BusyDialog.h"

#include "ui_BusyDialog.h"

#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <exception>

namespace trv {

// Room beside the title for the window manager's icon and buttons.
constexpr int TITLE_MARGIN = 120;

BusyDialog::BusyDialog(QWidget* parent, const QString& text, std::atomic<bool>* cancel)
    : QDialog(parent), ui_(std::make_unique<Ui::BusyDialog>()), cancel_(cancel) {
    ui_->setupUi(this);
    ui_->MessageLabel->setText(text);
    ui_->Buttons->setVisible(cancel != nullptr);
    connect(ui_->Buttons, &QDialogButtonBox::rejected, this, &BusyDialog::cancel);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Wide enough for the whole title and the message in this language.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + TITLE_MARGIN;
    setFixedSize(sizeHint().expandedTo(QSize(std::max(width(), titleWidth), height())));
}

void BusyDialog::cancel() {
    if (!cancel_ || finished_)
        return;
    cancel_->store(true);
    ui_->MessageLabel->setText(tr("Cancelling\u2026"));
    ui_->Buttons->setEnabled(false);
}

BusyDialog::~BusyDialog() = default;

void BusyDialog::reject() {
    // Escape and the close box cancel the work where it can be cancelled;
    // the box closes once the work has ended.
    if (finished_)
        QDialog::reject();
    else
        cancel();
}

void BusyDialog::finish() {
    finished_ = true;
    accept();
}

void BusyDialog::Run(QWidget* parent, const QString& text, const std::function<void()>& work,
                     std::atomic<bool>* cancel) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    BusyDialog dialog(parent, text, cancel);
    // Queued to this thread: even work that ends before exec() starts
    // closes the dialog once its loop runs.
    connect(thread.get(), &QThread::finished, &dialog, &BusyDialog::finish);
    thread->start();
    dialog.exec();
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace trv
