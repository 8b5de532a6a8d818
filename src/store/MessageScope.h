#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Which messages a list holds: the store's own query, spoken alike by the
// window, the command-line tool, the exports and the benchmarks.
namespace trv {

inline constexpr int FOLDER_COUNT = 6;
// The message folders by type tag - 1; the type tags are 1 to 6. The window
// shows them translated (context trv::MainTree).
inline constexpr const char* FOLDER_NAMES[FOLDER_COUNT] = {
    QT_TRANSLATE_NOOP("trv::MainTree", "Inbox"),  QT_TRANSLATE_NOOP("trv::MainTree", "Sentbox"),
    QT_TRANSLATE_NOOP("trv::MainTree", "Drafts"), QT_TRANSLATE_NOOP("trv::MainTree", "Outbox"),
    QT_TRANSLATE_NOOP("trv::MainTree", "Failed"), QT_TRANSLATE_NOOP("trv::MainTree", "Queued")};

// A span of message dates as the store compares them: the date texts
// (dateStr, "yyyy-MM-dd hh:mm:ss" as the store spells it, which sorts as
// it reads) from `from` on and before `before`. An empty bound is open; a
// span with either bound leaves out messages without a date. LocalDays()
// (store/DateSpan.h) makes one from calendar days.
struct DateSpan {
    QString from;   // inclusive
    QString before; // exclusive
    bool isOpen() const { return from.isEmpty() && before.isEmpty(); }
    bool operator==(const DateSpan&) const = default;
};

struct MessageScope {
    enum class Kind {
        All,     // every message
        Folder,  // the messages of one type tag
        Thread,  // the messages of one conversation
        Threads, // the messages of several conversations: one person's
    };
    Kind kind = Kind::All;
    qint64 typeTag = 0; // Kind::Folder
    QString threadId;   // Kind::Thread
    // When not empty, only messages whose address or body contains it,
    // ignoring letter case in every script; % and _ keep their pattern
    // meaning.
    QString keyword;
    // Only messages dated within it; open by default.
    DateSpan dates;
    QStringList threadIds; // Kind::Threads

    static MessageScope all(const QString& keyword = {}) {
        return {Kind::All, 0, {}, keyword, {}, {}};
    }
    static MessageScope folder(qint64 typeTag, const QString& keyword = {}) {
        return {Kind::Folder, typeTag, {}, keyword, {}, {}};
    }
    static MessageScope thread(const QString& threadId, const QString& keyword = {}) {
        return {Kind::Thread, 0, threadId, keyword, {}, {}};
    }
    // One person's conversations. A person of one thread is listed as that
    // thread, by Kind::Thread, exactly as before.
    static MessageScope threads(const QStringList& threadIds, const QString& keyword = {}) {
        if (threadIds.size() == 1)
            return thread(threadIds.front(), keyword);
        MessageScope scope{Kind::Threads, 0, {}, keyword, {}, {}};
        scope.threadIds = threadIds;
        return scope;
    }
    // The conversations the scope lists: one for Kind::Thread, the
    // person's for Kind::Threads, none for the others.
    QStringList threadList() const {
        return kind == Kind::Thread ? QStringList{threadId} : threadIds;
    }
    MessageScope within(const DateSpan& span) const {
        MessageScope scope = *this;
        scope.dates = span;
        return scope;
    }
    bool operator==(const MessageScope&) const = default;
};

} // namespace trv
