/*
 * Reads the message counts per thread and per type tag, from the stored counts when their tables
 * and triggers are complete, otherwise by grouping SmsTable itself. In the slower case a helper
 * thread with its own connection counts the folders while the calling thread counts the contacts.
 * The stored and the direct statements return the same columns, so one reader serves both.
 */
#include "store/TreeCounts.h"

#include "store/Store.h"
#include "store/StoredCounts.h"
#include "store/ThreadCryptoContext.h"

#include <optional>
#include <thread>

namespace trv {
namespace {

std::vector<ContactCount> ReadContactCounts(Connection& connection, bool stored) {
    std::vector<ContactCount> contacts;
    Statement query =
        connection.prepare(QLatin1String(stored ? STORED_CONTACT_COUNT_SQL : CONTACT_COUNT_SQL));
    while (query.step())
        contacts.push_back({query.text(0), qint32(query.int64(1)), query.text(2)});
    return contacts;
}

std::array<qint32, 6> ReadFolderCounts(Connection& connection, bool stored) {
    std::array<qint32, 6> counts{};
    Statement query =
        connection.prepare(QLatin1String(stored ? STORED_FOLDER_COUNT_SQL : FOLDER_COUNT_SQL));
    while (query.step()) {
        // Messages without a type tag form a group of their own, which belongs to no folder.
        if (query.isNull(0))
            continue;
        const qint64 tag = query.int64(0);
        // Tag 1 goes to index 0 and tag 6 to index 5; tags without a row keep the initial 0.
        if (tag >= 1 && tag <= 6)
            counts[size_t(tag - 1)] = qint32(query.int64(1));
    }
    return counts;
}

} // namespace

std::vector<ContactCount> ReadContactCounts(Connection& connection) {
    return ReadContactCounts(connection, HasStoredCounts(connection));
}

std::array<qint32, 6> ReadFolderCounts(Connection& connection) {
    return ReadFolderCounts(connection, HasStoredCounts(connection));
}

QString ThreadAddress(Connection& connection, const QString& threadId) {
    // Without "group by" the aggregate gives one row even when no message matches, and its value
    // is then NULL.
    Statement query =
        connection.prepare(QStringLiteral("select MAX(address) from SmsTable where threadId = ?"));
    query.bind(1, threadId);
    return query.step() ? query.text(0) : QString();
}

TreeCounts ReadTreeCounts(Store& store) {
    TreeCounts counts;
    Connection& own = store.connection();
    if (HasStoredCounts(own)) {
        counts.contacts = ReadContactCounts(own, true);
        counts.folders = ReadFolderCounts(own, true);
        return counts;
    }
    // A store without kept counts (one only read, made by an older build) is
    // counted message by message, the two counts on two threads.
    std::optional<std::array<qint32, 6>> folders;
    {
        // Path and key are copied on this thread before the helper starts, so the helper never
        // touches store. It writes folders by reference, which is read only after the join;
        // folders is declared outside the block so that it outlives the helper, even if the
        // contact count raises.
        std::jthread helper([&folders, path = store.filePath(), key = store.connectionKey()] {
            try {
                // Declared before the connection, so it is destroyed after it. An exception
                // leaving the thread function would end the program, hence the catch of
                // everything.
                const ThreadCryptoContext crypto;
                auto connection = Connection::Open(path, key);
                folders = ReadFolderCounts(*connection, false);
            } catch (...) {
                // Counted below on this thread.
            }
        });
        counts.contacts = ReadContactCounts(own, false);
    } // joins the helper
    // An empty optional means that the helper failed; its error is dropped and this count raises
    // its own if the store is at fault.
    counts.folders = folders ? *folders : ReadFolderCounts(own, false);
    return counts;
}

} // namespace trv
