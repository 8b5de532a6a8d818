#pragma once

#include "output/ConversationRows.h"
#include "store/ContactNames.h"
#include "ui/browse/BubbleMms.h"

#include <QAbstractListModel>
#include <QHash>
#include <memory>
#include <vector>

namespace trv {

class Connection;
class ConversationSource;
class MmsReader;
class ThumbnailCache;

// One person's conversation as rows of a list, oldest at the top: a day
// row above each new day's first message, then its messages. Opened with
// its newest chunk; older chunks are put in front by fetchOlder(), which the
// view calls as the user scrolls up (not canFetchMore/fetchMore: a view
// asks for those at its bottom, where this list is complete).
//
// With a keyword, the messages that match it (as the list's search finds
// them) are hits: the delegate marks the keyword in them and the view jumps
// between them. Used on the thread of the store's connection; close() it
// before the connection goes.
class ConversationModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        DayRowRole = Qt::UserRole + 1, // bool: a day row
        OwnRole,                       // bool: the user's own message
        MarkRole,                      // "Draft", "Not sent" or empty
        TimeRole,                      // "hh:mm", empty when undated
        RecIdRole,                     // qint64
        HitRole,                       // bool: the message matches the keyword
        KeywordRole,                   // the keyword, on a hit
        // A group conversation: the sender's name (or number) above the
        // first of their bubbles in a run; empty otherwise.
        SenderRole,
    };
    // The first chunk fills a tall screen; later ones keep scrolling smooth.
    static constexpr int FIRST_CHUNK = 48;
    static constexpr int CHUNK = 200;

    explicit ConversationModel(QObject* parent = nullptr);
    ~ConversationModel() override;

    // Shows the conversation of the person with this number: its newest
    // chunk now, the rest as asked. Raises StoreError; the model is then
    // empty.
    void open(Connection& connection, const QString& number, const QString& keyword = {});
    void close();
    bool isOpen() const { return source_ != nullptr; }
    const QString& number() const { return number_; }
    const QString& keyword() const { return keyword_; }

    bool canFetchOlder() const;
    // Puts up to count older messages in front; returns by how many rows
    // the rows there were moved down (0 when none came).
    int fetchOlder(int count = CHUNK);
    // Matches not yet read: only an older chunk can hold them.
    bool hitsAhead() const { return hitsRead_ < qint64(hits_.size()); }
    int hitCount() const { return int(hits_.size()); }

    // The message at row; null on a day row or outside the rows.
    const MessageRow* message(int row) const;
    // The MMS parts and sender of the message at row; null for an SMS.
    const BubbleMms* mms(int row) const;
    // The detail view's text of the message at row, its attachments listed.
    QString detailText(int row) const;
    // The conversation is of several people: each sender is named.
    bool isGroup() const { return group_; }
    // The pictures' thumbnails, decoded off this thread from the open
    // store's bytes.
    ThumbnailCache* thumbnails() const { return thumbnails_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool isHit(qint64 recId) const;
    int countHits(const std::vector<MessageRow>& rows) const;
    // Reads the MMS parts and addresses of the rows that are MMS.
    void readMms(const std::vector<MessageRow>& rows);
    void forgetMms();
    QString senderAbove(int row) const;

    std::unique_ptr<ConversationSource> source_;
    ConversationRows rows_;
    QString number_;
    QString keyword_;
    std::vector<qint64> hits_; // rising RecIDs
    qint64 hitsRead_ = 0;
    std::unique_ptr<MmsReader> mmsReader_;
    QHash<qint64, BubbleMms> mms_; // by RecID
    mutable ContactNameBook names_;
    bool group_ = false;
    ThumbnailCache* thumbnails_; // child
};

} // namespace trv
