#include "store/ConversationSource.h"

#include "store/Connection.h"
#include "store/PersonThreads.h"
#include "store/ReadingOrder.h"
#include "store/Statement.h"
#include "store/TreeCounts.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>

namespace trv {
namespace {

constexpr char COLUMNS[] = "select RecID, address, body, dateStr, threadId, typeTag from SmsTable ";

// Each part of a thread newest first, so the merge of the parts is the
// reading order: the messages without a date (NULL), those with an empty
// date (both read after every dated one, in RecID order among themselves),
// and the dated ones by date and RecID. ?1 the thread, ?2 the last date
// read, ?3 the last RecID read, ?4 the limit. Each walks the (threadId,
// dateStr) index backwards, an undated part on an equal key, where the index
// holds the RecIDs in order; the dated part's date bound keeps the walk to
// the rows not read yet, and its RecID test only skips ties already read.
constexpr const char* PART_SQL[] = {
    "where threadId = ?1 and dateStr is null and RecID < ?3 order by RecID desc limit ?4",
    "where threadId = ?1 and dateStr = '' and RecID < ?3 order by RecID desc limit ?4",
    "where threadId = ?1 and dateStr > '' and dateStr <= ?2 and (dateStr < ?2 or RecID < ?3) "
    "order by dateStr desc, RecID desc limit ?4",
};
constexpr int DATED_PART = 2;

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

// One part of one thread read backwards; rows read but not yet handed out
// wait in pending_, newest first.
class ConversationSource::PartCursor {
public:
    PartCursor(QString threadId, int part) : threadId_(std::move(threadId)), part_(part) {}

    // The newest row not handed out, reading a chunk when none waits; null
    // at the part's start.
    const MessageRow* newest(Connection& connection, int chunk) {
        if (pending_.empty() && !atStart_)
            read(connection, chunk);
        return pending_.empty() ? nullptr : &pending_.front();
    }
    MessageRow take() {
        MessageRow row = std::move(pending_.front());
        pending_.pop_front();
        return row;
    }
    bool done() const { return pending_.empty() && atStart_; }

private:
    void read(Connection& connection, int chunk) {
        Statement query =
            connection.prepare(QLatin1String(COLUMNS) + QLatin1String(PART_SQL[part_]));
        query.bind(1, threadId_);
        if (part_ == DATED_PART)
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
        atStart_ = read < chunk;
    }

    QString threadId_;
    int part_;
    bool atStart_ = false;
    // Above every date text the store holds.
    QString lastDate_ = QStringLiteral("\U0010FFFF");
    qint64 lastRecId_ = std::numeric_limits<qint64>::max();
    std::deque<MessageRow> pending_;
};

ConversationSource::ConversationSource(Connection& connection, QStringList threadIds)
    : connection_(connection) {
    threadIds.removeDuplicates();
    for (const QString& thread : threadIds)
        for (int part = 0; part < int(std::size(PART_SQL)); ++part)
            parts_.push_back(std::make_unique<PartCursor>(thread, part));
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
        // The newest of the parts' newest rows comes next.
        PartCursor* next = nullptr;
        const MessageRow* best = nullptr;
        for (auto& part : parts_) {
            const MessageRow* candidate = part->newest(connection_, count);
            if (candidate && (!best || ReadsBefore(*best, *candidate))) {
                best = candidate;
                next = part.get();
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
    return std::all_of(parts_.begin(), parts_.end(), [](const auto& part) { return part->done(); });
}

} // namespace trv
