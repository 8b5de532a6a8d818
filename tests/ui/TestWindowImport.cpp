#include "OffTheNetwork.h"
#include "TempHome.h"
#include "app/AppPaths.h"
#include "app/Settings.h"
#include "import/ImportFlow.h"
#include "store/Connection.h"
#include "ui/TMainFrm.h"
#include "ui/browse/MainTree.h"
#include "ui/transfer/TransferStatus.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace trv;

namespace {
// IMPORT_FIXTURES has to expand to a string literal, because it is joined to "/" at compile time.
QString Fixture(const char* name) {
    return QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(name);
}
} // namespace

// "Transfer & Restore > Import Messages..." through the real window, offscreen.
class TestWindowImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void importShowsTheReportAndTheTree();
    void cancelKeepsNothing();
    void contactsNameTheTreeOrChangeNothing();
    void contextMenuSetsAndClearsAName();
    void contextMenuExportsTheConversation();

private:
    // Chooses the contact node of this caption; false when there is none.
    bool selectContact(const QString& caption) const {
        MainTree* tree = window_->mainTree();
        for (int i = 0; i < tree->ContactsNode()->childCount(); ++i) {
            if (tree->MainTreeGetText(tree->ContactsNode()->child(i)) == caption)
                tree->setCurrentItem(tree->ContactsNode()->child(i));
        }
        // Asks the tree for its current item instead of remembering a match, so the result also
        // confirms that the selection took effect.
        return tree->MainTreeGetText(tree->currentItem()) == caption;
    }
    // Reads the captions anew on each call, in tree order, so call it again after an action that
    // may change the tree.
    QStringList contactCaptions() const {
        QStringList captions;
        MainTree* tree = window_->mainTree();
        for (int i = 0; i < tree->ContactsNode()->childCount(); ++i)
            captions << tree->MainTreeGetText(tree->ContactsNode()->child(i));
        return captions;
    }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<TMainFrm> window_;
    QStringList told_;
    QStringList warned_;
    QStringList folders_; // the folders the file dialog opened in
    QString chosen_;
    std::optional<QString> givenName_; // the answer to "Set Name"
    QStringList namesShown_;           // the present names it was shown
    QStringList suggested_;            // the file names Export Conversation offered
    QString savedAs_;                  // and the answer
    ConversationForm savedForm_ = ConversationForm::Html;
    QStringList titles_; // the titles of the file dialogs of Import and Import Contacts
};

void TestWindowImport::init() {
    home_ = std::make_unique<TempHome>();
    KeepWindowOffTheNetwork();
    told_.clear();
    warned_.clear();
    folders_.clear();
    titles_.clear();
    UiPrompts prompts = UiPrompts::Standard();
    prompts.inform = [this](QWidget*, const QString&, const QString& text) { told_ << text; };
    prompts.warn = [this](QWidget*, const QString&, const QString& text) { warned_ << text; };
    prompts.importFileName = [this](QWidget*, const QString& title, const QStringList& filters,
                                    const QString& folder) {
        titles_ << title;
        if (filters.size() < 2)
            return QString();
        folders_ << folder;
        return chosen_;
    };
    prompts.conversationSaveName = [this](QWidget*, const QString& suggested) {
        suggested_ << suggested;
        return ConversationTarget{savedAs_, savedForm_};
    };
    prompts.contactName = [this](QWidget*, const QString& number, const QString& name) {
        namesShown_ << number + QLatin1Char('=') + name;
        return givenName_;
    };
    window_ = std::make_unique<TMainFrm>(InitAppPaths(), nullptr, prompts);
    window_->show();
}

void TestWindowImport::cleanup() {
    // The window goes before the home, because its paths were set up while that home was in place.
    window_.reset();
    home_.reset();
}

void TestWindowImport::importShowsTheReportAndTheTree() {
    chosen_ = Fixture("smses-quirks.xml");
    window_->action("ImportBtn")->trigger();
    // One transfer at a time: while the import runs, no load or sync starts.
    QVERIFY(window_->importFlow().isBusy());
    for (const char* name : {"LoadBtn", "ImportBtn", "SynctoPhone1", "LoadFromBackup1"})
        QVERIFY2(!window_->action(name)->isEnabled(), name);
    QVERIFY(window_->transferStatus()->isVisible());
    // The wait runs the event loop, so the import can finish and report; it gives up after 20
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);

    QCOMPARE(told_.size(), 1);
    QVERIFY2(told_.front().startsWith("Imported 5 messages\n"), qPrintable(told_.front()));
    QVERIFY(!window_->transferStatus()->isVisible());
    QVERIFY(window_->action("ImportBtn")->isEnabled());
    QVERIFY(!window_->GuideShown());
    QVERIFY(QFileInfo::exists(window_->paths().dbFilePath));
    const QStringList contacts = contactCaptions();
    // A caption is the name, the number in brackets, then the count of messages in brackets: two
    // for Ann, one for Bo. Without a name the number stands bare, as in "+15550300(1)".
    QVERIFY2(contacts.contains("Ann Example (15550100100)(2)"), qPrintable(contacts.join(", ")));
    QVERIFY(contacts.contains("Bo Sender (+15550300)(1)"));

    // The next dialog opens where the last backup was.
    chosen_ = Fixture("messages-quirks.ndjson");
    window_->action("ImportBtn")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);
    QCOMPARE(folders_.size(), 2);
    // The folder is recorded before the dialog answers, so it comes from the first import.
    // Comparing it with the new file's folder works because both fixtures lie in the same one.
    QCOMPARE(folders_.last(), QFileInfo(chosen_).absolutePath());
    QVERIFY2(told_.last().startsWith("Imported 3 messages\n"), qPrintable(told_.last()));
    // The import added to kept messages: Undo Last Load puts them back.
    QVERIFY2(window_->StatusText().contains("Undo Last Load"), qPrintable(window_->StatusText()));
    // The second import brought 3 messages on top of 5; the undo has to go back to those 5, and
    // its status is checked without waiting.
    window_->action("UndoLoad1")->trigger();
    QVERIFY2(window_->StatusText().startsWith("Put back the 5 messages kept before the last load."),
             qPrintable(window_->StatusText()));
}

void TestWindowImport::cancelKeepsNothing() {
    chosen_ = Fixture("smses-quirks.xml");
    window_->action("ImportBtn")->trigger();
    // The event loop does not run between trigger() and this click, so the cancel arrives before
    // the window can have handled the end of the import.
    window_->transferStatus()->cancelButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);
    QCOMPARE(warned_.size(), 1);
    QVERIFY2(warned_.front().contains("cancelled"), qPrintable(warned_.front()));
    QVERIFY(told_.isEmpty());
    QCOMPARE(window_->StatusText(),
             QStringLiteral("Nothing was imported; the messages kept here are unchanged."));
    // The home is new and held no database, so a cancelled import must not leave one behind.
    QVERIFY(!QFileInfo::exists(window_->paths().dbFilePath));
}

// "Import Contacts..." names the numbers of the tree in any spelling; a
// broken file is refused with a warning and changes no name.
void TestWindowImport::contactsNameTheTreeOrChangeNothing() {
    chosen_ = Fixture("smses-quirks.xml");
    window_->action("ImportBtn")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);

    chosen_ = home_->file("contacts.vcf");
    QFile vcf(chosen_);
    QVERIFY(vcf.open(QIODevice::WriteOnly));
    vcf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Renamed\r\nTEL:+1 555 010-0100\r\n"
              "END:VCARD\r\n");
    vcf.close();
    window_->action("ImportContacts1")->trigger();
    // Each file dialog is titled with what it imports.
    QCOMPARE(titles_, (QStringList{"Import Messages", "Import Contacts"}));
    QVERIFY2(warned_.isEmpty(), qPrintable(warned_.join(", ")));
    QVERIFY2(told_.last().startsWith("Named 1 numbers\n"), qPrintable(told_.last()));
    QVERIFY(told_.last().contains("Names changed: 1\n"));
    QVERIFY2(contactCaptions().contains("Ann Renamed (15550100100)(2)"),
             qPrintable(contactCaptions().join(", ")));

    QVERIFY(vcf.open(QIODevice::Append));
    vcf.write("BEGIN:VCARD\r\nFN:Cut short\r\nTEL:+15550300\r\n");
    vcf.close();
    window_->action("ImportContacts1")->trigger();
    QCOMPARE(warned_.size(), 1);
    QVERIFY2(warned_.front().contains("is not ended"), qPrintable(warned_.front()));
    QCOMPARE(window_->StatusText(),
             QStringLiteral("No names were imported; the names kept here are unchanged."));
    QVERIFY(contactCaptions().contains("Ann Renamed (15550100100)(2)"));
    QVERIFY(contactCaptions().contains("Bo Sender (+15550300)(1)"));
}

void TestWindowImport::contextMenuSetsAndClearsAName() {
    chosen_ = Fixture("smses-quirks.xml");
    window_->action("ImportBtn")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);
    MainTree* tree = window_->mainTree();
    // Only checks that the action belongs to the tree; the menu is not opened, and the action is
    // triggered directly below.
    QVERIFY(tree->actions().contains(window_->action("SetName1")));

    QVERIFY(selectContact("Bo Sender (+15550300)(1)"));
    // Outer spaces are trimmed and inner runs shrink to one, so "  Bo   Renamed " ends up as "Bo
    // Renamed".
    givenName_ = QStringLiteral("  Bo   Renamed ");
    window_->action("SetName1")->trigger();
    // The dialog is given the bare number and the present name, not the caption with its brackets
    // and count.
    QCOMPARE(namesShown_, QStringList{"+15550300=Bo Sender"});
    QVERIFY2(contactCaptions().contains("Bo Renamed (+15550300)(1)"),
             qPrintable(contactCaptions().join(", ")));
    // The node stays chosen: a second name goes to the same number.
    QCOMPARE(tree->MainTreeGetText(tree->currentItem()),
             QStringLiteral("Bo Renamed (+15550300)(1)"));

    givenName_ = std::nullopt; // cancelled: nothing changes
    window_->action("SetName1")->trigger();
    QVERIFY(contactCaptions().contains("Bo Renamed (+15550300)(1)"));
    givenName_ = QString(); // an empty name shows the number alone
    window_->action("SetName1")->trigger();
    QVERIFY2(contactCaptions().contains("+15550300(1)"), qPrintable(contactCaptions().join(", ")));
    QVERIFY(warned_.isEmpty());
}

// A contact's context menu writes its conversation as an HTML page or a PDF.
void TestWindowImport::contextMenuExportsTheConversation() {
    chosen_ = Fixture("smses-quirks.xml");
    window_->action("ImportBtn")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->importFlow().isBusy(), 20000);
    MainTree* tree = window_->mainTree();
    QVERIFY(tree->actions().contains(window_->action("ExportConversation1")));
    QVERIFY(selectContact("Bo Sender (+15550300)(1)"));
    savedAs_.clear(); // cancelled: nothing is written
    window_->action("ExportConversation1")->trigger();
    QCOMPARE(suggested_.size(), 1);
    QVERIFY2(suggested_.front().endsWith("/+15550300.html"), qPrintable(suggested_.front()));

    savedAs_ = home_->file(QStringLiteral("bo.html"));
    window_->action("ExportConversation1")->trigger();
    QFile page(savedAs_);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY2(html.contains("Conversation with Bo Sender (+15550300)"), qPrintable(html));
    QCOMPARE(html.count(QLatin1String("<div class=\"bubble\"")), 1);
    // Bo's MMS holds its picture, as a data URL of the stored bytes.
    const QByteArray photo = QByteArray::fromBase64("/9j/4AAQSkZJRgABAQ==");
    QVERIFY2(html.contains("src=\"data:image/jpeg;base64,/9j/4AAQSkZJRgABAQ==\""),
             qPrintable(html));
    QVERIFY2(window_->StatusText().startsWith("Exported 1 message"),
             qPrintable(window_->StatusText()));
    // The second web page form puts the picture into a folder beside the page.
    savedAs_ = home_->file(QStringLiteral("bo-folder.html"));
    savedForm_ = ConversationForm::HtmlFolder;
    window_->action("ExportConversation1")->trigger();
    QFile linking(savedAs_);
    QVERIFY(linking.open(QIODevice::ReadOnly));
    const QString linked = QString::fromUtf8(linking.readAll());
    QVERIFY2(linked.contains("src=\"bo-folder_files/photo.jpg\""), qPrintable(linked));
    QVERIFY(!linked.contains("data:"));
    QFile picture(home_->file(QStringLiteral("bo-folder_files/photo.jpg")));
    QVERIFY(picture.open(QIODevice::ReadOnly));
    QCOMPARE(picture.readAll(), photo);
    savedForm_ = ConversationForm::Html;
    // A ".pdf" name gets the PDF of the same bubbles.
    savedAs_ = home_->file(QStringLiteral("bo.PDF"));
    window_->action("ExportConversation1")->trigger();
    QFile pdf(savedAs_);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(warned_.isEmpty());
}

// Widgets need a full QApplication, which this main creates; the guiless variant would not do
// here.
QTEST_MAIN(TestWindowImport)
#include "TestWindowImport.moc"
