#pragma once

#include "store/Connection.h"

#include <QString>
#include <functional>
#include <vector>

// The full-text index of the messages: trigrams of address and body in the
// same encrypted file (table SmsSearch, its text read from SmsTable), and
// its state (SmsSearchState): the index holds every message up to RecID
// builtTo, and none above. Triggers keep it in step with each insert, edit
// and delete in the transaction of the change. A bulk load defers it: its
// inserts are not indexed one by one, and BuildSearchIndexStep catches up
// after the load's commit, a block of messages per transaction, so an
// interrupted build goes on where it stopped.
namespace trv {

struct SearchIndexState {
    bool present = false;  // the store has the index at all
    bool complete = false; // it holds every message: searches may use it
    qint64 builtTo = 0;
    qint64 lastRecId = 0; // the greatest RecID in the store

    // How far a deferred build is, 0 to 100.
    int percent() const;
};

// Adds the index, deferred and empty, to a store that has messages and no
// index; does nothing else. Runs in a transaction of its own.
void EnsureSearchIndex(Connection& connection);

// Drops the index and makes it afresh, empty and deferred, for a bulk load
// into a re-created SmsTable. Runs in the caller's transaction.
void RecreateSearchIndex(Connection& connection);

SearchIndexState ReadSearchIndexState(Connection& connection);

// Indexes up to rows more messages in one transaction of its own; when it
// reaches the last message the index is complete and the triggers index
// every later insert. Returns the state after the step.
SearchIndexState BuildSearchIndexStep(Connection& connection, int rows);

// At most how many messages the index hands over for indexPattern (from
// IndexPattern()): the fewest messages holding one of its trigrams, in
// either column. A cheap look at the index's own counts.
qint64 EstimateIndexCandidates(Connection& connection, const QString& indexPattern);

// The RecIDs whose address or body matches the LIKE pattern, in rising
// order: the index hands over the messages that match indexPattern (from
// IndexPattern()), and pattern checks each. condition (on SmsTable as s,
// fixed text with parameters ?3 on, or empty) narrows them; bind binds those
// parameters. The index must be complete.
std::vector<qint64> SearchThroughIndex(Connection& connection, const QString& indexPattern,
                                       const QString& pattern, const QString& condition,
                                       const std::function<void(Statement&)>& bind);

} // namespace trv
