#include "ui/connect/TConWifi.h"

#include "link/Client.h"
#include "link/LinkMessages.h"
#include "link/WifiConnection.h"
#include "ui/connect/BusyDialog.h"
#include "ui_TConWifi.h"

#include <QKeyEvent>

namespace trv {

TConWifi::TConWifi(Client& client, LinkMessenger messenger, std::function<void()> openFaq,
                   QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ConWifi>()), client_(client),
      messenger_(std::move(messenger)), openFaq_(std::move(openFaq)) {
    ui_->setupUi(this);
    // A fixed dialog border: no resizing, no maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    connect(ui_->OkBtn, &QPushButton::clicked, this, &TConWifi::OkBtnClick);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TConWifi::CancelBtnClick);
    connect(ui_->HowBtn, &QPushButton::clicked, this, &TConWifi::HowBtnClick);
    // The button's caption is terse; where the address is shown is said here
    // too, for a user without a browser at hand.
    ui_->HowBtn->setToolTip(
        tr("Android shows the phone's Wi-Fi address under Settings \u2192 Network & internet "
           "\u2192 Internet \u2192 your network \u2192 IP address (on older phones: Settings "
           "\u2192 About phone \u2192 Status). The companion app shows it too once Wi-Fi is on "
           "in the app."));
    ui_->OkBtn->setFocus(); // first in the tab order
}

TConWifi::~TConWifi() = default;

void TConWifi::tell(const char* message) {
    if (messenger_)
        messenger_(this, LinkText::tr(message));
}

void TConWifi::OkBtnClick() {
    const QString address = TrimBlanks(ui_->IPEdt->text());
    if (!IsValidIp(address)) {
        tell(MSG_IP_ERROR);
        return;
    }
    bool connected = false;
    std::atomic<bool> cancel{false};
    BusyDialog::Run(
        this, LinkText::tr(MSG_CONNECTING),
        [&] { connected = ConnectViaWifi(client_, address, &cancel); }, &cancel);
    if (cancel.load()) {
        client_.disconnect(); // cancelled: whatever came in the meantime is dropped
        return;               // the dialog stays open for another try
    }
    if (!connected) {
        tell(MSG_PHONE_NOT_DETECTED); // the dialog stays open for another try
        return;
    }
    tell(MSG_PHONE_DETECTED);
    accept();
}

void TConWifi::CancelBtnClick() {
    reject();
}

void TConWifi::HowBtnClick() {
    if (openFaq_)
        openFaq_();
}

void TConWifi::keyPressEvent(QKeyEvent* event) {
    // Escape closes as Cancel does, also while the address field has the focus.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        CancelBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace trv
