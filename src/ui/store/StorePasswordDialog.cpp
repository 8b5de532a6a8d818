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

// The bar's fill by level, red to green; drawn through a style sheet so every
// desktop style shows the fill, not only its frame.
const char* LevelColor(PasswordStrength::Level level) {
    switch (level) {
    case PasswordStrength::Level::Weak:
        return "#d9534f";
    case PasswordStrength::Level::Fair:
        return "#f0ad4e";
    case PasswordStrength::Level::Strong:
        return "#5cb85c";
    case PasswordStrength::Level::VeryStrong:
        return "#2e8b57";
    }
    return "#d9534f";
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

void StorePasswordDialog::setKeyringUnavailable(const QString& reason) {
    ui_->RememberBox->setChecked(false);
    ui_->RememberBox->setEnabled(false);
    const QString note =
        reason.isEmpty()
            ? tr("No desktop keyring answers, so the password will be asked for at each start.")
            : tr("No desktop keyring answers (%1), so the password will be asked for at each "
                 "start.")
                  .arg(reason);
    ui_->RememberBox->setToolTip(note);
    ui_->KeyringNote->setText(note);
    ui_->KeyringNote->setVisible(true);
}

bool StorePasswordDialog::canRemember() const {
    return ui_->RememberBox->isEnabled();
}

QString StorePasswordDialog::keyringNote() const {
    return ui_->KeyringNote->text();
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
    paintStrength(strength.level);
    const bool same = first == second;
    ui_->Buttons->button(QDialogButtonBox::Ok)->setEnabled(!first.isEmpty() && same);
    ui_->Advice->setText(!second.isEmpty() && !same ? tr("The two passwords differ.") : QString());
}

void StorePasswordDialog::paintStrength(PasswordStrength::Level level) {
    ui_->StrengthBar->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid palette(mid); border-radius: 2px; "
                       "background: palette(base); text-align: center; min-height: 1.2em; } "
                       "QProgressBar::chunk { background-color: %1; }")
            .arg(QLatin1String(LevelColor(level))));
}

} // namespace trv
