#include "ui/TAddSmsFrm.h"

#include "ui_TAddSmsFrm.h"

#include <QKeyEvent>

namespace trv {
TAddSmsFrm::TAddSmsFrm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAddSmsFrm>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Comes after setupUi, so the size laid out in the form is the one that is fixed.
    setFixedSize(size());
    // The read-only boxes on the theme's button face, so they read as such
    // in a light theme and stay readable in a dark one.
    for (QLineEdit* edit : {ui_->AddressTxt, ui_->DateTxt}) {
        QPalette p = edit->palette();
        p.setBrush(QPalette::Base, p.brush(QPalette::Button));
        p.setBrush(QPalette::Text, p.brush(QPalette::ButtonText));
        edit->setPalette(p);
    }
    connect(ui_->OK, &QPushButton::clicked, this, &TAddSmsFrm::OKClick);
    connect(ui_->Cancel, &QPushButton::clicked, this, &TAddSmsFrm::CancelClick);
}

TAddSmsFrm::~TAddSmsFrm() = default;

void TAddSmsFrm::setMessage(const QString& address, const QString& dateStr, const QString& body) {
    ui_->AddressTxt->setText(address);
    ui_->DateTxt->setText(dateStr);
    setBody(body);
}

QString TAddSmsFrm::body() const {
    return ui_->smsMemo->toPlainText();
}
void TAddSmsFrm::setBody(const QString& body) {
    ui_->smsMemo->setPlainText(body);
}

void TAddSmsFrm::OKClick() {
    accept();
}
void TAddSmsFrm::CancelClick() {
    reject();
}

void TAddSmsFrm::keyPressEvent(QKeyEvent* event) {
    // Escape closes as Cancel does; Enter starts a new line, never presses OK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace trv
