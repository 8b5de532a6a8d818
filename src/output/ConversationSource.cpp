#include "output/ConversationSource.h"

#include "output/ConversationOrder.h"
#include "store/Connection.h"
#include "store/PersonThreads.h"
#include "store/Statement.h"
#include "store/TreeCounts.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace trv {
namespace {

constexpr char COLUMNS[] = "select RecID, address, body, dateStr, threadId, typeTag from SmsTable ";

// Newest first: the undated messages (they read last) by falling RecID,
// then the dated ones by falling date and RecID. ?1 the thread, ?2 the
// last date read, ?3 the last RecID read, ?4 the limit. Both walk the
// (threadId, dateStr) index backwards; the date bound keeps the walk to the
// rows not read yet and the RecID test only skips ties already read.
constexpr char UNDATED_SQL[] = "where threadId = ?1 and (dateStr is null or dateStr = '') and "
                               "RecID < ?3 order by RecID desc limit ?4";
constexpr char DATED_SQL[] = "where threadId = ?1 and dateStr > '' and dateStr <= ?2 and "
                             "(dateStr < ?2 or RecID < ?3) order by dateStr desc, RecID desc "
                             "limit ?4";

MessageRow ReadRow(const Statement& query) {
    MessageRow row;
    row.recId = query.int64(0);
    row.address = query.text(1);
    row.body = query.text(2);
    row.dateStr = query.text(3);
    row.threadId = query.text(4);
    if (!query.isNull(5))
        row.typeTag = qint32(query.int64(5));
    return row;
}

} // namespace

// One thread read backwards; rows read but not yet handed out wait in
// pending_, newest first.
class ConversationSource::ThreadCursor {
public:
    explicit ThreadCursor(QString threadId) : threadId_(std::move(threadId)) {}

    // The newest row not handed out, reading a chunk when none waits; null
    // at the thread's start.
    const MessageRow* newest(Connection& connection, int chunk) {
        while (pending_.empty() && phase_ != Phase::Done)
            read(connection, chunk);
        return pending_.empty() ? nullptr : &pending_.front();
    }
    MessageRow take() {
        MessageRow row = std::move(pending_.front());
        pending_.pop_front();
        return row;
    }
    bool done() const { return pending_.empty() && phase_ == Phase::Done; }

private:
    enum class Phase { Undated, Dated, Done };

    void read(Connection& connection, int chunk) {
        const bool undated = phase_ == Phase::Undated;
        Statement query = connection.prepare(QLatin1String(COLUMNS) +
                                             QLatin1String(undated ? UNDATED_SQL : DATED_SQL));
        query.bind(1, threadId_);
        if (!undated)
            query.bind(2, lastDate_);
        query.bind(3, lastRecId_);
        query.bind(4, qint64(chunk));
        int read = 0;
        while (query.step()) {
            pending_.push_back(ReadRow(query));
            lastRecId_ = pending_.back().recId;
            lastDate_ = pending_.back().dateStr;
            ++read;
        }
        if (read < chunk) {
            // This phase is read to its end: the dated rows start from the top.
            phase_ = undated ? Phase::Dated : Phase::Done;
            lastDate_ = QStringLiteral("\U0010FFFF");
            lastRecId_ = std::numeric_limits<qint64>::max();
        }
    }

    QString threadId_;
    Phase phase_ = Phase::Undated;
    QString lastDate_;
    qint64 lastRecId_ = std::numeric_limits<qint64>::max();
    std::deque<MessageRow> pending_;
};

ConversationSource::ConversationSource(Connection& connection, QStringList threadIds)
    : connection_(connection) {
    threadIds.removeDuplicates();
    for (QString& thread : threadIds)
        threads_.push_back(std::make_unique<ThreadCursor>(std::move(thread)));
}

ConversationSource::~ConversationSource() = default;

std::unique_ptr<ConversationSource>
ConversationSource::OfPerson(Connection& connection, const QString& number, PhoneKeys& keys) {
    return std::make_unique<ConversationSource>(
        connection, ThreadsOfNumber(ReadContactCounts(connection), number, keys));
}

std::vector<MessageRow> ConversationSource::readOlder(int count) {
    std::vector<MessageRow> rows;
    while (int(rows.size()) < count) {
        // The newest of the threads' newest rows comes next.
        ThreadCursor* next = nullptr;
        const MessageRow* best = nullptr;
        for (auto& thread : threads_) {
            const MessageRow* candidate = thread->newest(connection_, count);
            if (candidate && (!best || ReadsBefore(*best, *candidate))) {
                best = candidate;
                next = thread.get();
            }
        }
        if (!next)
            break;
        rows.push_back(next->take());
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

bool ConversationSource::atStart() const {
    return std::all_of(threads_.begin(), threads_.end(),
                       [](const auto& thread) { return thread->done(); });
}

} // namespace trv
