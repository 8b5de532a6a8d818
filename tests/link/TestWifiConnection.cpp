#include "StatusPeer.h"
#include "app/AppPaths.h"
#include "link/Client.h"
#include "link/LinkPorts.h"
#include "link/WifiConnection.h"
#include "ui/connect/ConnectionCommands.h"
#include "ui/connect/TConWifi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace trv;

// The Wi-Fi address check and the dialog, against a companion stand-in on
// 127.0.0.1 at the companion's port (this test's own, OwnLinkPorts.h).
class TestWifiConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isValidIp_data();
    void isValidIp();
    void trimBlanksDropsControlCharacters();
    void acceptedAddressConnectsAndCloses();
    void rejectedAddressLeavesTheConnectionAlone();
    void failedAttemptClosesTheOldConnectionAndStaysOpen();
    void keysPressNoButton();
    void tabOrderAndHowButton();
    void eachOpeningStartsEmpty();

private:
    // A dialog whose messages are collected.
    struct Fixture {
        // The dialog's callbacks write to messages and faqOpened and the dialog uses the client,
        // so all three must be declared before it.
        Client client;
        QStringList messages;
        int faqOpened = 0;
        TConWifi dialog{client, [this](QWidget*, const QString& text) { messages << text; },
                        [this] { ++faqOpened; }};
        // Shown without a modal loop, so control returns to the test, which can then type and
        // click.
        Fixture() { dialog.show(); }
        void type(const QString& text) { dialog.findChild<QLineEdit*>("IPEdt")->setText(text); }
        void press(const char* button) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        }
    };
};

void TestWifiConnection::isValidIp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("home address") << "192.168.1.1" << true;
    QTest::newRow("highest address") << "255.255.255.255" << true;
    QTest::newRow("zero in the third part") << "192.168.0.1" << true;
    QTest::newRow("zeros in the second and third parts") << "10.0.0.2" << true;
    QTest::newRow("zero in the last part") << "10.1.2.0" << true;
    // Zero is refused in the first part only; the rows above allow it in each of the others.
    QTest::newRow("zero in the first part") << "0.1.2.3" << false;
    QTest::newRow("leading zero") << "192.168.1.01" << false;
    QTest::newRow("part over 255") << "256.1.1.1" << false;
    QTest::newRow("part of 260 at the end") << "1.1.1.260" << false;
    QTest::newRow("three parts") << "1.2.3" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("with a port") << "1.2.3.4:10086" << false;
    QTest::newRow("host name") << "phone.local" << false;
    QTest::newRow("blank inside") << "1.2. 3.4" << false;
    QTest::newRow("blanks around are not trimmed here") << " 1.2.3.4" << false;
    // A pattern ending in $ may match before a final line break, so this row demands that the
    // whole text is matched.
    QTest::newRow("final line break") << "1.2.3.4\n" << false;
    // U+0664 is an Arabic-Indic four. Unicode-aware digit tests accept it, so the check must be
    // limited to 0 to 9.
    QTest::newRow("non-ASCII digits") << "1.2.3.\u0664" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWifiConnection::isValidIp() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidIp(text), valid);
}

void TestWifiConnection::trimBlanksDropsControlCharacters() {
    // The blank after \x01 also ends the hex escape; without it the digits of 192 would be read as
    // part of it.
    QCOMPARE(TrimBlanks(" \t\x01 192.168.1.1 \r\n"), QString("192.168.1.1"));
    QCOMPARE(TrimBlanks("1. 2"), QString("1. 2"));
}

void TestWifiConnection::acceptedAddressConnectsAndCloses() {
    StatusPeer phone(companionPort());
    QVERIFY2(phone.port() == companionPort(), "the companion's port is taken");
    Fixture f;
    f.type("  127.0.0.1 \t"); // blanks around are trimmed away
    f.press("OkBtn");
    QCOMPARE(f.messages, QStringList{"Phone detected successfully."});
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!f.dialog.isVisible());
    f.client.writeLine("GetStatue");
    QCOMPARE(f.client.readLine(), QString("OK"));
}

void TestWifiConnection::rejectedAddressLeavesTheConnectionAlone() {
    StatusPeer phone;
    Fixture f;
    f.client.connectTo("127.0.0.1", phone.port());
    for (const char* typed : {"192.168.1.01", "1.2.3.4:10086", "localhost"}) {
        f.type(typed);
        f.press("OkBtn");
    }
    QCOMPARE(f.messages, QStringList(3, "Ip address error"));
    QVERIFY(f.dialog.isVisible());
    QVERIFY(f.client.isConnected());
}

void TestWifiConnection::failedAttemptClosesTheOldConnectionAndStaysOpen() {
    StatusPeer phone;
    Fixture f;
    f.client.connectTo("127.0.0.1", phone.port());
    f.type("127.0.0.2"); // nothing listens there
    f.press("OkBtn");
    QCOMPARE(f.messages, QStringList{"The phone can't be detected by the app."});
    QVERIFY(f.dialog.isVisible()); // open for another try
    QVERIFY(!f.client.isConnected());
    f.press("CancelBtn");
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.messages.size(), 1);
}

void TestWifiConnection::keysPressNoButton() {
    Fixture f;
    f.type("127.0.0.2");
    QLineEdit* edit = f.dialog.findChild<QLineEdit*>("IPEdt");
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(edit, key);
        QTest::keyClick(f.dialog.findChild<QPushButton*>("CancelBtn"), key);
    }
    QVERIFY(f.dialog.isVisible());
    QVERIFY(f.messages.isEmpty());
    // Escape, from the address field too, acts like Cancel: nothing is tried.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(f.messages.isEmpty());
    QVERIFY(!f.client.isConnected());
}

void TestWifiConnection::tabOrderAndHowButton() {
    Fixture f;
    QCOMPARE(f.dialog.windowTitle(), QString("Connect by Wifi"));
    QCOMPARE(f.dialog.size(), QSize(376, 155));
    QStringList order;
    QWidget* widget = f.dialog.findChild<QPushButton*>("OkBtn");
    while (order.size() < 4) {
        // The focus chain is a ring that also holds widgets Tab can't reach; those are passed over
        // until four names are collected.
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, QStringList({"OkBtn", "IPEdt", "HowBtn", "CancelBtn"}));
    f.press("HowBtn");
    QCOMPARE(f.faqOpened, 1);
    QVERIFY(f.dialog.isVisible());
}

void TestWifiConnection::eachOpeningStartsEmpty() {
    Client client;
    const Paths paths;
    ConnectionCommands commands(client, paths, nullptr);
    QStringList seen;
    for (int opening = 0; opening < 2; ++opening) {
        // connectByWifi blocks in the dialog's own event loop, so the step is queued beforehand
        // and runs once that loop is turning.
        QTimer::singleShot(0, [&seen] {
            auto* dialog = qobject_cast<TConWifi*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QLineEdit*>("IPEdt");
            seen << edit->text();
            // Leaves text behind that the second opening would show if the field kept its
            // contents.
            edit->setText("10.0.0.9");
            // Closing the dialog is what lets connectByWifi return and the loop go on.
            dialog->CancelBtnClick();
        });
        commands.connectByWifi();
    }
    QCOMPARE(seen, QStringList({"", ""}));
}

QTEST_MAIN(TestWifiConnection)
#include "TestWifiConnection.moc"
