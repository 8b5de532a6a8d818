// Keyboard use of the window and its dialogs: Escape closes each dialog as
// Cancel does, Alt+1 and Alt+2 reach the tree and the list, the list and the
// detail show when they have the focus, F1 opens the bundled help, and the
// tree's pictures are as large as the desktop's small icons.
#include "BrowserFixture.h"
#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "link/Client.h"
#include "output/MessageReport.h"
#include "store/MessageFilter.h"
#include "store/Store.h"
#include "ui/GuideBrowser.h"
#include "ui/GuideDialog.h"
#include "ui/HelpCommands.h"
#include "ui/TAddSmsFrm.h"
#include "ui/TMainFrm.h"
#include "ui/browse/MainTree.h"
#include "ui/connect/TConWifi.h"
#include "ui/report/TReportPreview.h"
#include "ui/store/StorePasswordDialog.h"
#include "ui/transfer/AutoBackupDialog.h"
#include "ui/transfer/SnapshotsDialog.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace trv;
using namespace browsertest;

using DialogMaker = std::function<std::unique_ptr<QDialog>(Store&)>;
Q_DECLARE_METATYPE(DialogMaker)

namespace {

// A desktop whose small icons are of a given size.
class IconSizeStyle : public QProxyStyle {
public:
    explicit IconSizeStyle(int size) : QProxyStyle(QStringLiteral("Fusion")), size_(size) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        return metric == PM_SmallIconSize ? size_
                                          : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int size_;
};

} // namespace

class TestDialogsAndFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void escapeClosesEveryDialog_data();
    void escapeClosesEveryDialog();
    void altKeysReachTheTreeAndTheList();
    void listAndDetailShowTheFocus();
    void f1OpensTheBundledHelp_data();
    void f1OpensTheBundledHelp();
    void treePicturesFollowTheDesktopIconSize_data();
    void treePicturesFollowTheDesktopIconSize();

private:
    void newWindow();

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<TMainFrm> window_;
    QList<QUrl> helpShown_;
};

void TestDialogsAndFocus::init() {
    home_ = std::make_unique<TempHome>();
    KeepWindowOffTheNetwork();
    helpShown_.clear();
}

void TestDialogsAndFocus::cleanup() {
    window_.reset();
    home_.reset();
}

void TestDialogsAndFocus::newWindow() {
    UiPrompts prompts;
    prompts.runDialog = [this](QDialog& dialog) {
        if (auto* guide = qobject_cast<GuideDialog*>(&dialog))
            helpShown_ << guide->browser()->source();
        return int(QDialog::Rejected);
    };
    prompts.openUrl = [](const QUrl&) { return true; };
    window_ = std::make_unique<TMainFrm>(InitAppPaths(), nullptr, prompts);
    MakeStore(window_->store(), window_->paths().dbFilePath);
    window_->ReloadData();
    window_->ShowGuidePage(false);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestDialogsAndFocus::escapeClosesEveryDialog_data() {
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("the message editor") << DialogMaker([](Store&) {
        auto editor = std::make_unique<TAddSmsFrm>();
        editor->setMessage(QStringLiteral("+491"), QStringLiteral("2024-01-02 10:00:00"),
                           QStringLiteral("Hallo"));
        return std::unique_ptr<QDialog>(std::move(editor));
    });
    QTest::newRow("the Wi-Fi dialog") << DialogMaker([](Store&) {
        static Client client;
        return std::unique_ptr<QDialog>(std::make_unique<TConWifi>(
            client, [](QWidget*, const QString&) {}, [] {}));
    });
    QTest::newRow("Store Password") << DialogMaker(
        [](Store&) { return std::unique_ptr<QDialog>(std::make_unique<StorePasswordDialog>()); });
    QTest::newRow("the guide") << DialogMaker(
        [](Store&) { return std::unique_ptr<QDialog>(std::make_unique<GuideDialog>()); });
    QTest::newRow("the help") << DialogMaker([](Store&) {
        return std::unique_ptr<QDialog>(
            std::make_unique<GuideDialog>(nullptr, HelpCommands::helpPageUrl()));
    });
    QTest::newRow("Snapshots") << DialogMaker([](Store&) {
        SnapshotEntry entry;
        entry.taken = QDateTime::currentDateTimeUtc();
        entry.messages = 12;
        entry.reason = SnapshotReason::Load;
        return std::unique_ptr<QDialog>(std::make_unique<SnapshotsDialog>(
            QList<SnapshotEntry>{entry}, StoreSnapshots::MAX_BYTES));
    });
    QTest::newRow("Back Up Automatically") << DialogMaker([](Store&) {
        return std::unique_ptr<QDialog>(std::make_unique<AutoBackupDialog>(
            QList<AdbDevice>{{"SIM0123456789", "device", "SimPhone_1"}}, QString(), false));
    });
    QTest::newRow("the report preview") << DialogMaker([](Store& store) {
        return std::unique_ptr<QDialog>(std::make_unique<TReportPreview>(MessageReport::Prepare(
            store.connection(), ApplyFilter(store.connection(), MessageScope::all()))));
    });
}

void TestDialogsAndFocus::escapeClosesEveryDialog() {
    QFETCH(DialogMaker, make);
    Store store(nullptr, kKey);
    MakeStore(store, home_->file(QStringLiteral("TrvData.mdb")));
    const std::unique_ptr<QDialog> dialog = make(store);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // From whatever has the focus first, a text field in most.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
    QTest::keyClick(focused, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestDialogsAndFocus::altKeysReachTheTreeAndTheList() {
    newWindow();
    window_->keywordEdit()->setFocus();
    QTRY_VERIFY(window_->keywordEdit()->hasFocus());
    QTest::keyClick(window_.get(), Qt::Key_1, Qt::AltModifier);
    QTRY_VERIFY(window_->mainTree()->hasFocus());
    QTest::keyClick(window_.get(), Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(window_->mainDbGrid()->hasFocus());
    QTest::keyClick(window_.get(), Qt::Key_1, Qt::AltModifier);
    QTRY_VERIFY(window_->mainTree()->hasFocus());
}

void TestDialogsAndFocus::listAndDetailShowTheFocus() {
    newWindow();
    for (QWidget* widget : {static_cast<QWidget*>(window_->mainDbGrid()),
                            static_cast<QWidget*>(window_->detailView())}) {
        window_->keywordEdit()->setFocus();
        QTRY_VERIFY(!widget->hasFocus());
        const QImage without = widget->grab().toImage();
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        const QImage with = widget->grab().toImage();
        // The frame's colour is the selection colour.
        const QColor frame = with.pixelColor(0, with.height() / 2);
        QCOMPARE(frame, widget->palette().color(QPalette::Highlight));
        QVERIFY(without.pixelColor(0, without.height() / 2) != frame);
    }
}

void TestDialogsAndFocus::f1OpensTheBundledHelp_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("topics");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                             << QStringList{"Searching",
                                            "The conversation view",
                                            "Exporting and printing",
                                            "Backups",
                                            "The password",
                                            "The phone's Wi-Fi address",
                                            "Settings \u2192 Network & internet \u2192 Internet",
                                            "Settings \u2192 About phone \u2192 Status",
                                            "The companion app shows it"};
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringList{
                                   "Suchen",
                                   "Die Unterhaltung",
                                   "Exportieren und Drucken",
                                   "Sicherungen",
                                   "Das Passwort",
                                   "Die WLAN-Adresse des Telefons",
                                   "Einstellungen \u2192 Netzwerk & Internet \u2192 Internet",
                                   "Einstellungen \u2192 Über das Telefon \u2192 Status",
                                   "Die Begleit-App zeigt sie"};
}

void TestDialogsAndFocus::f1OpensTheBundledHelp() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, topics);
    const QLocale before;
    QLocale::setDefault(locale);
    newWindow();
    QAction* help = window_->action("HelpTopics1");
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    help->trigger();
    QLocale::setDefault(before);
    QCOMPARE(helpShown_.size(), 1);
    QCOMPARE(helpShown_.front().scheme(), QStringLiteral("qrc"));
    GuideBrowser page;
    page.setSource(helpShown_.front());
    const QString text = page.toPlainText();
    for (const QString& topic : topics)
        QVERIFY2(text.contains(topic), qPrintable(topic));
    // Each topic of the contents leads to its part of the page.
    for (const char* anchor :
         {"searching", "conversation", "exporting", "backups", "password", "wifi-address"})
        QVERIFY2(page.document()->toHtml().contains(QStringLiteral("name=\"%1\"").arg(anchor)),
                 anchor);
}

void TestDialogsAndFocus::treePicturesFollowTheDesktopIconSize_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("small icons") << 16;
    QTest::newRow("large icons") << 24;
}

void TestDialogsAndFocus::treePicturesFollowTheDesktopIconSize() {
    QFETCH(int, size);
    QStyle* kept = QApplication::style();
    const QString keptName = kept->name();
    QApplication::setStyle(new IconSizeStyle(size));
    {
        MainTree tree;
        QCOMPARE(tree.iconSize(), QSize(size, size));
        QVERIFY(tree.rowHeight() >= size);
        QVERIFY(tree.rowHeight() <= std::max(size, tree.fontMetrics().height()) + 4);
    }
    QApplication::setStyle(keptName);
}

QTEST_MAIN(TestDialogsAndFocus)
#include "TestDialogsAndFocus.moc"
