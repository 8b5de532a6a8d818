#pragma once

#include "store/MmsMessage.h"

#include <QListView>
#include <QUrl>
#include <optional>
#include <utility>

namespace trv {

class Connection;
class ConversationDelegate;
class ConversationModel;

// The conversation of one person as a list of bubbles (ConversationModel,
// ConversationDelegate). It opens at the newest message and reads older
// ones as the user scrolls towards the top, keeping what is on screen in
// place. Ctrl+C copies the selected bubbles' text; a click on a link or a
// phone number asks for it to be opened (linkActivated). findHit() moves
// to the next or previous message that matches the keyword, reading older
// messages when the previous one is further back.
class ConversationView : public QListView {
    Q_OBJECT
public:
    explicit ConversationView(QWidget* parent = nullptr);

    // Shows the person's conversation, scrolled to its newest message.
    // Raises StoreError; the view is then empty.
    void open(Connection& connection, const QString& number, const QString& keyword = {});
    void close();
    ConversationModel* conversation() const { return model_; }
    ConversationDelegate* bubbles() const { return delegate_; }

    // Moves to the next (newer, below) or previous (older, above) match of
    // the keyword from the current message; false when there is none.
    bool findHit(bool forward);
    // The selected messages' text, oldest first, one a line.
    QString selectedText() const;

    // The attachment under pos (viewport coordinates): its message's RecID
    // and its part; none when there is no attachment there.
    std::optional<std::pair<qint64, MmsPart>> attachmentUnder(const QPoint& pos) const;

Q_SIGNALS:
    void linkActivated(const QUrl& url);
    // A click on a picture: show it in the desktop's viewer.
    void pictureActivated(qint64 recId, const MmsPart& part);
    // "Save Attachment…" in an attachment's context menu.
    void saveAttachmentRequested(qint64 recId, const MmsPart& part);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Reads an older chunk; the rows on screen stay where they are. Returns
    // by how many rows they moved down.
    int fetchOlderInPlace();
    void fetchWhileNearTop();
    void showNewest();
    QUrl linkUnder(const QPoint& pos) const;

    ConversationModel* model_;       // child
    ConversationDelegate* delegate_; // child
    bool fetching_ = false;
};

} // namespace trv
