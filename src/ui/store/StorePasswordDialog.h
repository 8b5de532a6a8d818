#pragma once

#include "app/PasswordStrength.h"

#include <QByteArray>
#include <QDialog>
#include <memory>

namespace Ui {
class StorePasswordDialog;
}

namespace trv {

// Transfer & Restore -> Store Password: asks for the new password twice,
// shows its strength as it is typed, and offers to remember it in the
// desktop keyring. OK is enabled only when both fields hold the same,
// non-empty password. The fields never show the password.
class StorePasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit StorePasswordDialog(QWidget* parent = nullptr);
    ~StorePasswordDialog() override;

    // The password as the bytes handed to the cipher (UTF-8).
    QByteArray password() const;
    bool remember() const;
    void setRemember(bool remember);
    // No keyring answers: the remember box is off and disabled, and the
    // dialog says why (reason, the keyring's own words, may be empty).
    void setKeyringUnavailable(const QString& reason);
    bool canRemember() const;
    QString keyringNote() const;
    // Fills both fields, as typing would.
    void setPasswords(const QString& first, const QString& second);
    bool canAccept() const;
    // The strength bar's value (0-100) and its words.
    int strengthValue() const;
    QString strengthText() const;

private:
    void updateState();
    void paintStrength(PasswordStrength::Level level);

    std::unique_ptr<Ui::StorePasswordDialog> ui_;
};

} // namespace trv
