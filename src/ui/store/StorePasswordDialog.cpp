#include "ui/store/StorePasswordDialog.h"

#include "app/PasswordStrength.h"
#include "ui_StorePasswordDialog.h"

#include <QPushButton>

namespace trv {
namespace {

// Bits at which the bar is full.
constexpr int FULL_BAR_BITS = 100;

QString LevelText(PasswordStrength::Level level) {
    switch (level) {
    case PasswordStrength::Level::Weak:
        return StorePasswordDialog::tr("Weak");
    case PasswordStrength::Level::Fair:
        return StorePasswordDialog::tr("Fair");
    case PasswordStrength::Level::Strong:
        return StorePasswordDialog::tr("Strong");
    case PasswordStrength::Level::VeryStrong:
        return StorePasswordDialog::tr("Very strong");
    }
    return {};
}

} // namespace

StorePasswordDialog::StorePasswordDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::StorePasswordDialog>()) {
    ui_->setupUi(this);
    ui_->StrengthBar->setTextVisible(true);
    connect(ui_->PasswordEdit, &QLineEdit::textChanged, this, &StorePasswordDialog::updateState);
    connect(ui_->RepeatEdit, &QLineEdit::textChanged, this, &StorePasswordDialog::updateState);
    updateState();
}

StorePasswordDialog::~StorePasswordDialog() = default;

QByteArray StorePasswordDialog::password() const {
    return ui_->PasswordEdit->text().toUtf8();
}

bool StorePasswordDialog::remember() const {
    return ui_->RememberBox->isChecked();
}

void StorePasswordDialog::setRemember(bool remember) {
    ui_->RememberBox->setChecked(remember);
}

void StorePasswordDialog::setPasswords(const QString& first, const QString& second) {
    ui_->PasswordEdit->setText(first);
    ui_->RepeatEdit->setText(second);
}

bool StorePasswordDialog::canAccept() const {
    return ui_->Buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

int StorePasswordDialog::strengthValue() const {
    return ui_->StrengthBar->value();
}

QString StorePasswordDialog::strengthText() const {
    return ui_->StrengthBar->format();
}

void StorePasswordDialog::updateState() {
    const QString first = ui_->PasswordEdit->text();
    const QString second = ui_->RepeatEdit->text();
    const PasswordStrength strength = EstimatePasswordStrength(first);
    ui_->StrengthBar->setValue(first.isEmpty() ? 0 : qMin(strength.bits, FULL_BAR_BITS));
    ui_->StrengthBar->setFormat(first.isEmpty() ? QString() : LevelText(strength.level));
    const bool same = first == second;
    ui_->Buttons->button(QDialogButtonBox::Ok)->setEnabled(!first.isEmpty() && same);
    ui_->Advice->setText(!second.isEmpty() && !same ? tr("The two passwords differ.") : QString());
}

} // namespace trv
