// The window's own words where they left a user guessing: the status bar's
// notice is never lost to a narrow window, the detail view continues a
// value's lines under the value, and the Wi-Fi dialog says where the phone
// shows its address.
#include "BrowserFixture.h"
#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "link/Client.h"
#include "ui/CommandOutcome.h"
#include "ui/StatusNotice.h"
#include "ui/TMainFrm.h"
#include "ui/browse/DetailText.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/connect/TConWifi.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace trv;

class TestWindowWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusNoticeIsReadableWhole();
    void standingHintLeavesTheBarToTheNotice();
    void detailContinuesUnderItsValue_data();
    void detailContinuesUnderItsValue();
    void wifiDialogSaysWhereTheAddressIs();
};

// A notice longer than the bar is cut at its end, and whole in its tooltip
// and in what the window reports; one that fits is shown as it is.
void TestWindowWords::statusNoticeIsReadableWhole() {
    TempHome home;
    KeepWindowOffTheNetwork();
    TMainFrm window(InitAppPaths(), nullptr, UiPrompts());
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* notice = window.findChild<StatusNotice*>(QStringLiteral("StatusNotice"));
    QVERIFY(notice);
    const QString longText =
        QStringLiteral("Nothing was imported; the messages kept here are unchanged. ").repeated(4) +
        QStringLiteral("The end.");
    window.outcome().say(longText);
    QTRY_VERIFY(notice->text().endsWith(QChar(0x2026)));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().size() < longText.size());
    QVERIFY(longText.startsWith(notice->text().chopped(1)));
    QCOMPARE(notice->toolTip(), longText);
    QCOMPARE(window.StatusText(), longText);

    const QString shortText = QStringLiteral("Exported 3 messages.");
    window.outcome().say(shortText);
    QTRY_COMPARE(notice->text(), shortText);
    QCOMPARE(notice->toolTip(), shortText);
}

// The password hint stands beside every notice: on a narrow window it is
// the one cut (whole in its tooltip), so what a command tells stays whole.
void TestWindowWords::standingHintLeavesTheBarToTheNotice() {
    QWidget window;
    window.resize(1024, 40);
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QStatusBar(&window);
    layout->addWidget(bar);
    auto* notice = new StatusNotice(bar);
    bar->addWidget(notice, 1);
    auto* hint = new StatusNotice(bar);
    hint->keepToShareOf(bar, 45);
    bar->addPermanentWidget(hint);
    const QString hintText =
        QStringLiteral("The messages are protected only by the built-in password (Transfer & "
                       "Restore \u2192 Store Password\u2026).");
    const QString listed =
        QStringLiteral("36 messages listed in the conversation with +49151071271.");
    hint->setNotice(hintText);
    notice->setNotice(listed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(notice->text(), listed);
    QVERIFY(hint->width() <= bar->width() * 45 / 100);
    QVERIFY(hint->text().endsWith(QChar(0x2026)));
    QCOMPARE(hint->toolTip(), hintText);
    // Wide enough, both show whole.
    window.resize(1800, 40);
    QTRY_COMPARE(hint->text(), hintText);
    QCOMPARE(notice->text(), listed);
}

void TestWindowWords::detailContinuesUnderItsValue_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("continued"); // where the body's second line starts
    QTest::newRow("a line break") << "first line\nsecond line"
                                  << "second line";
    QTest::newRow("a line that wraps")
        << QStringLiteral("word ").repeated(60) + QStringLiteral("last") << "";
    QTest::newRow("a body line that looks like a label") << "first\n Number:12345"
                                                         << " Number:12345";
}

// The body's continuation starts where its first character stands, right
// of " Content:", and the text is kept as it is.
void TestWindowWords::detailContinuesUnderItsValue() {
    QFETCH(QString, body);
    QFETCH(QString, continued);
    QTextEdit view;
    view.resize(320, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    MessageRow row;
    row.address = QStringLiteral("+4915100001");
    row.dateStr = QStringLiteral("2024-03-01 09:15:00");
    row.body = body;
    const QString text = MainQueryModel::detailText(&row);
    showDetail(view, text);
    QCOMPARE(view.toPlainText(), text);

    const QString contentLabel = MainQueryModel::detailLabels().at(2);
    const int bodyStart = int(text.indexOf(contentLabel) + contentLabel.size());
    QTextCursor cursor(view.document());
    cursor.setPosition(bodyStart);
    const int valueLeft = view.cursorRect(cursor).left();
    QVERIFY(valueLeft > view.cursorRect(QTextCursor(view.document())).left() + 10);
    int next = 0;
    if (continued.isEmpty()) {
        const QTextBlock block = view.document()->findBlock(bodyStart);
        QVERIFY(block.layout()->lineCount() > 1);
        next = block.position() + block.layout()->lineAt(1).textStart();
    } else {
        next = int(text.lastIndexOf(continued));
    }
    cursor.setPosition(next);
    QCOMPARE(view.cursorRect(cursor).left(), valueLeft);
    // The number's and the date's lines are not moved.
    cursor.setPosition(0);
    QVERIFY(view.cursorRect(cursor).left() < valueLeft);
}

// "How Get the IP" says where Android shows the phone's Wi-Fi address.
void TestWindowWords::wifiDialogSaysWhereTheAddressIs() {
    Client client;
    TConWifi dialog(client, {}, {});
    const auto* how = dialog.findChild<QPushButton*>(QStringLiteral("HowBtn"));
    QVERIFY(how);
    QCOMPARE(how->text(), QStringLiteral("How Get the IP"));
    for (const char* place : {"Settings \u2192 Network & internet \u2192 Internet",
                              "Settings \u2192 About phone \u2192 Status", "companion app"})
        QVERIFY2(how->toolTip().contains(QString::fromUtf8(place)), place);
}

QTEST_MAIN(TestWindowWords)
#include "TestWindowWords.moc"
