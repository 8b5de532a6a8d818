#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TAddSmsFrm;
}

namespace trv {

// The message editor: the number and date shown read-only, the body
// editable. OK closes with Accepted, Cancel and the close button with
// Rejected, as Escape does. Neither button is a default: Enter starts a new
// line in the body.
class TAddSmsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAddSmsFrm(QWidget* parent = nullptr);
    ~TAddSmsFrm() override;

    void setMessage(const QString& address, const QString& dateStr, const QString& body);
    QString body() const;
    void setBody(const QString& body);

public Q_SLOTS:
    void OKClick();
    void CancelClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TAddSmsFrm> ui_;
};

} // namespace trv
