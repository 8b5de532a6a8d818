#pragma once

#include "ui/connect/LinkMessenger.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class ConWifi;
}

namespace trv {

class Client;

// The Wi-Fi dialog: the user types the phone's address and the client
// connects straight to the companion app there. Made for one use. Enter
// presses no button; Escape and closing the window act like Cancel.
class TConWifi : public QDialog {
    Q_OBJECT
public:
    // openFaq shows the page that tells how to find the phone's address.
    TConWifi(Client& client, LinkMessenger messenger, std::function<void()> openFaq,
             QWidget* parent = nullptr);
    ~TConWifi() override;

    void OkBtnClick();
    void CancelBtnClick();
    void HowBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tell(const char* message);

    std::unique_ptr<Ui::ConWifi> ui_;
    Client& client_;
    LinkMessenger messenger_;
    std::function<void()> openFaq_;
};

} // namespace trv
