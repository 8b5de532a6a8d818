#include "ui/transfer/TransferStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace trv {

TransferStatus::TransferStatus(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), bar_(new QProgressBar(this)),
      cancel_(new QPushButton(tr("Cancel"), this)) {
    setObjectName(QStringLiteral("TransferStatus"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label_);
    layout->addWidget(bar_, 1);
    layout->addWidget(cancel_);
    bar_->setRange(0, 100);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancel_->setEnabled(false);
        Q_EMIT cancelRequested();
    });
    hide();
}

void TransferStatus::begin(const QString& what) {
    label_->setText(what);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    cancel_->setEnabled(true);
    show();
}

void TransferStatus::setProgress(int percent) {
    if (percent < 0) { // how far it is cannot be told: a moving bar
        bar_->setRange(0, 0);
        return;
    }
    bar_->setRange(0, 100);
    bar_->setValue(percent);
}

void TransferStatus::end() {
    hide();
}

} // namespace trv
