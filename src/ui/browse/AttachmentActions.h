#pragma once

#include "store/MmsMessage.h"

#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QTableView>
#include <memory>

class QAction;
class QTemporaryDir;
class QWidget;

namespace Ui {
class TMainFrm;
}

namespace trv {

class ConversationView;
class MainQueryModel;
class MessageBrowser;
class Store;
struct UiPrompts;

// What the window does with an MMS's attachments: a picture opens in the
// desktop's viewer from a private folder of this run (made 0700 under the
// user's runtime folder, removed when this object goes, so at exit), and
// "Save Attachment…" writes a part as a file of its own where the user
// chooses. The part's bytes are streamed from the store a chunk at a time;
// a file's name comes from the part's own name made safe, never from its
// content type.
class AttachmentActions : public QObject {
    Q_OBJECT
public:
    // store and prompts must outlive this object; window is its parent.
    AttachmentActions(Store& store, UiPrompts& prompts, QWidget* window);
    ~AttachmentActions() override;

    // Puts the actions in the conversation's, the table's and the detail
    // view's menus, acting on the browser's current message.
    void attachTo(Ui::TMainFrm& form, MainQueryModel& list);
    // Made for the browser (its child), attached to its form, telling its
    // outcomes by the browser's status().
    static AttachmentActions* forBrowser(Ui::TMainFrm& form, Store& store, UiPrompts& prompts,
                                         MainQueryModel& list, MessageBrowser& browser);

    // Writes the picture to the private folder and asks the desktop to show
    // it; false (and status() says why) when that failed.
    bool openPicture(const MmsPart& part);
    // Asks where to save the part and writes it there; false when cancelled
    // or failed (status() says which).
    bool saveAttachment(const MmsPart& part);
    // Saves each attachment of the message in turn, until one is cancelled.
    void saveAttachmentsOf(qint64 recId);
    // The private folder of the pictures opened; empty until one was.
    QString privateFolder() const;
    QAction* saveAction() const { return save_; }

Q_SIGNALS:
    void status(const QString& text);

private:
    // The current message's RecID in the list or the conversation shown.
    qint64 currentRecId() const;
    QString writePrivateCopy(const MmsPart& part);

    Store& store_;
    UiPrompts& prompts_;
    QWidget* window_;
    QAction* save_; // child
    // The form's controls, held so that a form gone first is not reached.
    QPointer<QStackedWidget> stack_;
    QPointer<ConversationView> conversation_;
    QPointer<QTableView> grid_;
    QPointer<MainQueryModel> list_;
    std::unique_ptr<QTemporaryDir> folder_;
};

} // namespace trv
