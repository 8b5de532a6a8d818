#include "BrowserFixture.h"
#include "MemoryKeyring.h"
#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "app/WebConfig.h"
#include "store/StoreError.h"
#include "ui/TMainFrm.h"
#include "ui/store/StorePasswordDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace trv;
using namespace browsertest;

// An unreadable file gives an empty array, the same as an empty file.
static QByteArray ReadAllBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The working store's password in the window: asked for at start when no
// known one fits, changed through Transfer & Restore -> Store Password, and
// asked for again when a backup was made under another one.
class TestWindowPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void dialogWantsTheSamePasswordTwice();
    void strengthMeterFillsWithTheStrength();
    void rememberIsOfferedOnlyWhenAKeyringAnswers_data();
    void rememberIsOfferedOnlyWhenAKeyringAnswers();
    void builtInPasswordIsHinted();
    void newPasswordIsSetAndRemembered_data();
    void newPasswordIsSetAndRemembered();
    void threeWrongPasswordsLeaveTheStoreAlone();
    void backupUnderAnotherPasswordIsAskedFor();

private:
    void newWindow();
    // The call is queued and then delivered by processEvents(), so the action runs from event
    // handling yet is done by the time trigger() returns, and a test can check results on its next
    // line.
    void trigger(const char* action) {
        QMetaObject::invokeMethod(window_->action(action), &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }
    static QString dbFile() { return InitAppPaths().dbFilePath; }
    // The Store is local, so it is gone before the function returns and the window later opens a
    // file that nobody else in the test holds.
    static void makeStore(const QString& path, const QByteArray& password) {
        Store maker(nullptr, password);
        MakeStore(maker, path);
    }

    std::unique_ptr<TempHome> home_;
    std::shared_ptr<MemoryKeyring> keyring_;
    QList<QByteArray> typed_; // the answers to password questions, in turn
    QStringList asked_, warnings_;
    // While this is unset, a password dialog counts as rejected.
    std::function<int(StorePasswordDialog&)> dialog_;
    std::unique_ptr<TMainFrm> window_;
};

void TestWindowPassword::init() {
    // The home comes first because dbFile() and newWindow() work out their paths afresh through
    // InitAppPaths().
    home_ = std::make_unique<TempHome>();
    keyring_ = std::make_shared<MemoryKeyring>();
    typed_.clear();
    asked_.clear();
    warnings_.clear();
    dialog_ = nullptr;
    KeepWindowOffTheNetwork();
}

void TestWindowPassword::cleanup() {
    // The window goes first, so it never outlives the home it was started in.
    window_.reset();
    home_.reset();
}

void TestWindowPassword::newWindow() {
    // The old window must be gone before the new one is built, otherwise two windows would have
    // the same store open at once.
    window_.reset();
    UiPrompts p;
    p.askPassword = [this](QWidget*, const QString& message) -> std::optional<QByteArray> {
        asked_ << message;
        // With no answers left the question counts as cancelled. It is already in asked_, so one
        // question too many shows up as a wrong count and does not block the test.
        if (typed_.isEmpty())
            return std::nullopt;
        return typed_.takeFirst();
    };
    p.runDialog = [this](QDialog& dialog) {
        // Any other dialog gives a null cast and is rejected at once, so no dialog waits for a
        // user.
        auto* password = qobject_cast<StorePasswordDialog*>(&dialog);
        return password && dialog_ ? dialog_(*password) : int(QDialog::Rejected);
    };
    p.warn = [this](QWidget*, const QString&, const QString& text) { warnings_ << text; };
    p.inform = [](QWidget*, const QString&, const QString&) {};
    p.keyring = keyring_;
    window_ = std::make_unique<TMainFrm>(InitAppPaths(), nullptr, p);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestWindowPassword::dialogWantsTheSamePasswordTwice() {
    StorePasswordDialog dialog;
    QVERIFY(!dialog.canAccept());
    // The second entry lacks the final "p". The strength is still rated while the two differ, so
    // "Strong" alone does not make the dialog acceptable.
    dialog.setPasswords(QStringLiteral("Xk9#mQ2vL7$p"), QStringLiteral("Xk9#mQ2vL7$"));
    QVERIFY(!dialog.canAccept());
    QCOMPARE(dialog.strengthText(), QStringLiteral("Strong"));
    dialog.setPasswords(QStringLiteral("Xk9#mQ2vL7$p"), QStringLiteral("Xk9#mQ2vL7$p"));
    QVERIFY(dialog.canAccept());
    const int strong = dialog.strengthValue();
    dialog.setPasswords(QStringLiteral("aaaa"), QStringLiteral("aaaa"));
    QCOMPARE(dialog.strengthText(), QStringLiteral("Weak"));
    QVERIFY(dialog.strengthValue() < strong);
    // The fields never show what is typed.
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        QCOMPARE(field->echoMode(), QLineEdit::Password);
}

void TestWindowPassword::strengthMeterFillsWithTheStrength() {
    // The share of the bar's upper row that is not the empty bar's colour.
    QRgb empty = 0;
    const auto filled = [&empty](StorePasswordDialog& dialog) {
        QWidget* bar = dialog.findChild<QWidget*>(QStringLiteral("StrengthBar"));
        const QImage image = bar->grab().toImage();
        const int y = image.height() / 4;
        if (!empty)
            empty = image.pixel(image.width() / 2, y);
        int count = 0;
        for (int x = 2; x < image.width() - 2; ++x)
            count += image.pixel(x, y) != empty;
        return double(count) / (image.width() - 4);
    };
    StorePasswordDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(filled(dialog), 0.0);
    dialog.setPasswords(QStringLiteral("aaaa"), QString());
    const double weak = filled(dialog);
    dialog.setPasswords(QStringLiteral("Xk9#mQ2vL7$p-Zwetschge"), QString());
    const double strong = filled(dialog);
    QVERIFY2(weak > 0.0 && weak < strong,
             qPrintable(QStringLiteral("%1 %2").arg(weak).arg(strong)));
    QVERIFY(strong > 0.5);
}

void TestWindowPassword::rememberIsOfferedOnlyWhenAKeyringAnswers_data() {
    QTest::addColumn<int>("keyring"); // 0 none, 1 not answering, 2 answering
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("note");
    QTest::newRow("a keyring answers") << 2 << true << QString();
    QTest::newRow("the keyring does not answer")
        << 1 << false << QStringLiteral("no Secret Service on the bus");
    QTest::newRow("no keyring at all") << 0 << false << QStringLiteral("asked for at each start");
}

void TestWindowPassword::rememberIsOfferedOnlyWhenAKeyringAnswers() {
    QFETCH(int, keyring);
    QFETCH(bool, offered);
    QFETCH(QString, note);
    makeStore(dbFile(), DEFAULT_STORE_PASSWORD);
    if (keyring == 0)
        keyring_.reset();
    else
        keyring_->answers = keyring == 2;
    newWindow();
    bool canRemember = !offered;
    QString shown;
    dialog_ = [&](StorePasswordDialog& dialog) {
        canRemember = dialog.canRemember();
        shown = dialog.keyringNote();
        return int(QDialog::Rejected);
    };
    trigger("StorePassword1");
    QCOMPARE(canRemember, offered);
    QVERIFY2(shown.contains(note), qPrintable(shown));
    QCOMPARE(shown.isEmpty(), offered);
}

void TestWindowPassword::builtInPasswordIsHinted() {
    makeStore(dbFile(), DEFAULT_STORE_PASSWORD);
    newWindow();
    // The keyring is empty here, so the window must have found the built-in password without help.
    QVERIFY(asked_.isEmpty());
    QVERIFY(window_->PasswordHintText().contains(QStringLiteral("built-in password")));
}

void TestWindowPassword::newPasswordIsSetAndRemembered_data() {
    QTest::addColumn<bool>("remember");
    QTest::newRow("kept in the keyring, not asked for again") << true;
    QTest::newRow("not kept, asked for at the next start") << false;
}

void TestWindowPassword::newPasswordIsSetAndRemembered() {
    QFETCH(bool, remember);
    makeStore(dbFile(), DEFAULT_STORE_PASSWORD);
    // Puts a password into the settings so that the check after the change can show the entry is
    // removed.
    OpenSettings()->setValue(QLatin1String(STORE_PASSWORD_KEY),
                             QString::fromLatin1(DEFAULT_STORE_PASSWORD));
    newWindow();
    const QString mine = QStringLiteral("m\u00e4ine eigene Passphrase");
    dialog_ = [&](StorePasswordDialog& dialog) {
        dialog.setPasswords(mine, mine);
        dialog.setRemember(remember);
        return int(QDialog::Accepted);
    };
    trigger("StorePassword1");
    QVERIFY2(warnings_.isEmpty(), qPrintable(warnings_.join('\n')));
    QVERIFY(window_->StatusText().startsWith(QStringLiteral("The store's password is changed")));
    QVERIFY(window_->PasswordHintText().isEmpty());
    QCOMPARE(window_->store().key(), mine.toUtf8());
    QVERIFY(!OpenSettings()->contains(QLatin1String(STORE_PASSWORD_KEY)));
    QCOMPARE(keyring_->read(dbFile()).password, remember ? mine.toUtf8() : QByteArray());
    // Closes the window's store before the file is opened directly with the old password.
    window_.reset();
    QVERIFY_THROWS_EXCEPTION(WrongPasswordError,
                             Connection::Open(dbFile(), DEFAULT_STORE_PASSWORD));

    // The next start.
    typed_ = {mine.toUtf8()};
    // asked_ still covers the first window too. With remember true the answer in typed_ stays
    // unused and the count is 0; with false the new window takes it and the count is 1.
    newWindow();
    QCOMPARE(asked_.size(), remember ? 0 : 1);
    QVERIFY(window_->store().isOpen());
    QVERIFY(!window_->GuideShown());
    QVERIFY(window_->PasswordHintText().isEmpty());
}

void TestWindowPassword::threeWrongPasswordsLeaveTheStoreAlone() {
    makeStore(dbFile(), "mine");
    keyring_->write(dbFile(), "stale");
    const QByteArray before = ReadAllBytes(dbFile());
    typed_ = {"one", "two", "three", "mine"};
    newWindow();
    QCOMPARE(asked_.size(), 3);
    // The question names the file it opens, its path cut to its folder.
    QCOMPARE(asked_.at(0), QStringLiteral("Password of the message store \u2026/%1/TrvData.mdb:")
                               .arg(QFileInfo(dbFile()).absoluteDir().dirName()));
    QVERIFY(asked_.at(2).contains(QStringLiteral("wrong")));
    QCOMPARE(warnings_.size(), 1);
    QVERIFY2(warnings_.front().contains(QStringLiteral("wrong 3 times")),
             qPrintable(warnings_.front()));
    QVERIFY(!window_->store().isOpen());
    QVERIFY(window_->GuideShown());
    QCOMPARE(ReadAllBytes(dbFile()), before);
}

void TestWindowPassword::backupUnderAnotherPasswordIsAskedFor() {
    makeStore(dbFile(), "mine");
    keyring_->write(dbFile(), "mine");
    const QString backup = home_->file(QStringLiteral("old.VantelBackDb"));
    makeStore(backup, DEFAULT_STORE_PASSWORD);
    newWindow();
    QVERIFY(asked_.isEmpty());
    typed_ = {DEFAULT_STORE_PASSWORD};
    // The backup is chosen through the window's file dialog.
    window_->Prompts().backupOpenName = [&](QWidget*, const QString&, const QString&) {
        return backup;
    };
    trigger("LoadFromBackup1");
    QVERIFY2(warnings_.isEmpty(), qPrintable(warnings_.join('\n')));
    QCOMPARE(asked_.size(), 1);
    QVERIFY2(asked_.front().startsWith(QStringLiteral("Password of the backup \u2026/")) &&
                 asked_.front().endsWith(QStringLiteral("/old.VantelBackDb:")),
             qPrintable(asked_.front()));
    QVERIFY(window_->StatusText().startsWith(QStringLiteral("Restored 6 messages")));
    // The working store keeps the user's password; the keyring stays right.
    QCOMPARE(window_->store().key(), QByteArray("mine"));
    QVERIFY(window_->PasswordHintText().isEmpty());
    window_.reset();
    QVERIFY_THROWS_EXCEPTION(WrongPasswordError,
                             Connection::Open(dbFile(), DEFAULT_STORE_PASSWORD));
    QCOMPARE(keyring_->read(dbFile()).password, QByteArray("mine"));
}

QTEST_MAIN(TestWindowPassword)
#include "TestWindowPassword.moc"
