#include "ui/connect/BusyDialog.h"

#include "ui_BusyDialog.h"

#include <QThread>
#include <exception>

namespace trv {

BusyDialog::BusyDialog(QWidget* parent, const QString& text)
    : QDialog(parent), ui_(std::make_unique<Ui::BusyDialog>()) {
    ui_->setupUi(this);
    ui_->MessageLabel->setText(text);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
}

BusyDialog::~BusyDialog() = default;

void BusyDialog::reject() {
    // Escape and the close box do nothing while the work runs.
    if (finished_)
        QDialog::reject();
}

void BusyDialog::finish() {
    finished_ = true;
    accept();
}

void BusyDialog::Run(QWidget* parent, const QString& text, const std::function<void()>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    BusyDialog dialog(parent, text);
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
